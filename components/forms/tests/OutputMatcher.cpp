/*
 * Checks a text in two passes: wanted parts are searched left to right, each from where the last
 * one ended, then unwanted parts anywhere in the text.
 */
#include "components/forms/tests/OutputMatcher.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

class OutputMatcher final : public testing::MatcherInterface<const std::string&> {
 public:
  OutputMatcher(std::vector<std::string> wanted, std::vector<std::string> unwanted)
      : wanted_(std::move(wanted)), unwanted_(std::move(unwanted)) {}

  bool MatchAndExplain(const std::string& output, testing::MatchResultListener*) const override {
    std::size_t from = 0;
    for (const std::string& part : wanted_) {
      from = output.find(part, from);
      if (from == std::string::npos) return false;
      // Going on behind the match keeps parts from sharing characters: "ab" then "b" fails on
      // "ab", as the second search starts at 2.
      from += part.size();
    }
    const auto holds = [&](const std::string& part) { return output.find(part) != std::string::npos; };
    return std::ranges::none_of(unwanted_, holds);
  }

  void DescribeTo(std::ostream* out) const override {
    *out << "holds, in order:";
    for (const std::string& part : wanted_) *out << " \"" << part << '"';
    if (unwanted_.empty()) return;
    *out << ", and not";
    for (const std::string& part : unwanted_) *out << " \"" << part << '"';
  }

 private:
  std::vector<std::string> wanted_;
  std::vector<std::string> unwanted_;
};

}  // namespace

testing::Matcher<const std::string&> Output(std::vector<std::string> wanted, std::vector<std::string> unwanted) {
  // The matcher that MakeMatcher returns takes ownership of the new object.
  return testing::MakeMatcher(new OutputMatcher(std::move(wanted), std::move(unwanted)));
}
