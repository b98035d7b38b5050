/*
 * Builds the text of the error dialog. ErrorPromptText hands the sentence and two line separators
 * to FillTemplate; it does not call WithFullStop, so a caller that wants the full stop adds it
 * beforehand.
 */
#include "components/report/ErrorPrompt.h"

namespace report {

namespace {

constexpr std::string_view kPlaceholder = "%s";
constexpr std::string_view kPromptTemplate =
    "%s%sPress OK to ignore and risk data corruption.%sPress Cancel to kill the program.";
constexpr std::string_view kBlankLine = "\r\n\r\n";
constexpr std::string_view kLineBreak = "\r\n";

}  // namespace

std::string WithFullStop(std::string_view message) {
  std::string sentence(message);
  if (!sentence.empty() && sentence.back() != '.') sentence += '.';
  return sentence;
}

std::string FillTemplate(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string filled;
  const std::string_view* value = values.begin();
  std::string_view::size_type start = 0;
  for (std::string_view::size_type at = pattern.find(kPlaceholder);
       at != std::string_view::npos && value != values.end(); at = pattern.find(kPlaceholder, start)) {
    filled.append(pattern.substr(start, at - start)).append(*value++);
    start = at + kPlaceholder.size();
  }
  // Copies what follows the last filled placeholder. With "%s and %s" and the single value "one",
  // the loop ends after the first match and this adds " and %s".
  filled.append(pattern.substr(start));
  return filled;
}

std::string ErrorPromptText(std::string_view sentence) {
  return FillTemplate(kPromptTemplate, {sentence, kBlankLine, kLineBreak});
}

}  // namespace report
