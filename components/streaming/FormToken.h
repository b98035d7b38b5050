#pragma once

#include <cstddef>
#include <string>

enum class FormTokenType { Word, Integer, Text, Colon, Equals, EndOfInput };

// One token of a form text source. Text holds a word as written, an integer's
// digits (with its sign), or a quoted text with its quotes removed and ''
// turned into '.
struct FormToken {
  FormTokenType Type = FormTokenType::EndOfInput;
  std::string Text;
  std::size_t Line = 1;
  std::size_t Column = 1;
};
