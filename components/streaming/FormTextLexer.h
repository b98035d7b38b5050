#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/streaming/FormToken.h"

// Splits a form text source into tokens. Words are letters, digits and
// underscores, starting with a letter or underscore, with dots between parts
// ("Font.Height"). A '#' outside quotes comments out the rest of its line.
// Columns count characters, not bytes, so they match what an editor shows.
// Malformed input raises EReadError with line and column.
class FormTextLexer {
 public:
  explicit FormTextLexer(std::string_view text);

  FormToken Next();

 private:
  void SkipSpaceAndComments();
  void SkipByteOrderMark();
  FormToken LexWord();
  FormToken LexInteger();
  FormToken LexText();
  void AppendWordPart(std::string& word);
  void TakeDigits(std::string& digits);
  FormToken StartToken(FormTokenType type) const;

  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const;
  char Take();
  [[noreturn]] static void Fail(std::size_t line, std::size_t column, const std::string& problem);

  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};
