#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace report {

// The message as a sentence: a full stop is appended unless the message is
// empty or already ends with one.
std::string WithFullStop(std::string_view message);

// Replaces each "%s" of `pattern` with the next of `values`, in order.
// Values are inserted as they are: a "%" inside one is never read as part of
// the pattern. A "%s" with no value left stays as it is.
std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> values);

// The text of the error dialog for `sentence`: the sentence, a blank line,
// then the two lines that explain the dialog's answers. Line breaks are
// CR LF.
std::string ErrorPromptText(std::string_view sentence);

}  // namespace report
