#include "components/platform/WriteWithoutWaiting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::WriteOutcome;
using Kind = WriteOutcome::Kind;

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// One answer of the scripted output: Written takes at most `takes` bytes of
// the piece offered.
struct Step {
  Kind kind;
  std::size_t takes = kAll;
};

// An output that answers attempts as its script says, then takes whatever
// it is offered. It keeps what it took, and fails every attempt past a
// thousand, so that a writer that never stops ends and shows it.
class ScriptedOutput {
 public:
  explicit ScriptedOutput(std::vector<Step> script) : script_(std::move(script)) {}

  WriteOutcome operator()(std::string_view piece) {
    offered.emplace_back(piece);
    if (offered.size() > 1000) return {Kind::Failed};
    const Step step = offered.size() <= script_.size() ? script_[offered.size() - 1] : Step{Kind::Written};
    if (step.kind != Kind::Written) return {step.kind};
    const std::size_t count = std::min(step.takes, piece.size());
    taken.append(piece.substr(0, count));
    return {Kind::Written, count};
  }

  std::string taken;
  std::vector<std::string> offered;

 private:
  std::vector<Step> script_;
};

TEST(LeadingLinesTest, TakesWholeLinesUpToThePieceSize) {
  struct Case {
    const char* bytes;
    std::size_t pieceSize;
    const char* expected;
  };
  const Case cases[] = {
      {"ab\ncd", 5, "ab\ncd"},              // all fits, even without a last line break
      {"ab\ncd\nef\n", 9, "ab\ncd\nef\n"},  // exactly the piece size
      {"ab\ncd\nef\n", 8, "ab\ncd\n"},      // a line does not fit: it waits for the next piece
      {"ab\ncd\nef\n", 6, "ab\ncd\n"},      // the line break is the last byte that fits
      {"ab\ncd\nef\n", 5, "ab\n"},
      {"abcdefgh\nij\n", 4, "abcdefgh\n"},  // a line longer than a piece goes alone
      {"abcdefgh", 4, "abcdefgh"},
      {"\n\n\n", 2, "\n\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::LeadingLines(c.bytes, c.pieceSize), c.expected) << c.bytes << " in pieces of " << c.pieceSize;
  }
}

TEST(WriteWithoutWaitingTest, AnOutputThatTakesEverythingGetsEveryLineOnceInWholePieces) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\n";
  ScriptedOutput output({});
  platform::WriteWithoutWaiting(text, 64, std::ref(output));
  EXPECT_EQ(output.taken, text);
  for (const std::string& piece : output.offered) {
    EXPECT_LE(piece.size(), 64u);
    EXPECT_TRUE(piece.ends_with('\n')) << piece;
  }
}

TEST(WriteWithoutWaitingTest, InterruptedShortFullAndFailedWrites) {
  // Three lines in pieces of 8 bytes: "one\ntwo\n", then "three\n".
  constexpr std::string_view kText = "one\ntwo\nthree\n";
  struct Case {
    const char* what;
    std::vector<Step> script;
    std::string expected;
    std::size_t attempts;
  };
  const Case cases[] = {
      {"nothing goes wrong", {}, "one\ntwo\nthree\n", 2},
      {"interrupted attempts are made again", {{Kind::Interrupted}, {Kind::Interrupted}}, "one\ntwo\nthree\n", 4},
      {"a short write goes on with the rest", {{Kind::Written, 3}}, "one\ntwo\nthree\n", 3},
      {"short and interrupted in turn",
       {{Kind::Written, 5}, {Kind::Interrupted}, {Kind::Written, 1}, {Kind::Interrupted}},
       "one\ntwo\nthree\n",
       5},
      {"a failed output ends the writing", {{Kind::Failed}}, "", 1},
      {"a failure after a short write", {{Kind::Written, 2}, {Kind::Failed}}, "on", 2},
      {"taking nothing counts as failed", {{Kind::Written, 0}}, "", 1},
      {"full at once: the notice counts every line", {{Kind::Full}}, "[3 lines dropped: the output was full]\n", 2},
      {"full after a piece", {{Kind::Written}, {Kind::Full}}, "one\ntwo\n[1 line dropped: the output was full]\n", 3},
      {"full in the middle of a line: the notice starts a line of its own",
       {{Kind::Written, 2}, {Kind::Full}},
       "on\n[3 lines dropped: the output was full]\n",
       4},
      {"full, and no room for the notice either", {{Kind::Written}, {Kind::Full}, {Kind::Full}}, "one\ntwo\n", 3},
      {"interrupted for ever ends the writing", std::vector<Step>(100, Step{Kind::Interrupted}), "",
       static_cast<std::size_t>(platform::kMaxInterruptedAttempts)},
  };
  for (const Case& c : cases) {
    ScriptedOutput output(c.script);
    platform::WriteWithoutWaiting(kText, 8, std::ref(output));
    EXPECT_EQ(output.taken, c.expected) << c.what;
    EXPECT_EQ(output.offered.size(), c.attempts) << c.what;
  }
}

TEST(WriteWithoutWaitingTest, NoticeCountsALastLineWithoutALineBreak) {
  EXPECT_EQ(platform::DroppedLinesNotice("one\ntwo", 4), "[1 line dropped: the output was full]\n");
  EXPECT_EQ(platform::DroppedLinesNotice("one\ntwo\nthree", 2), "\n[3 lines dropped: the output was full]\n");
}

}  // namespace
