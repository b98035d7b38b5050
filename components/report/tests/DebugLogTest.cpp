/*
 * Tests the log in two layers. The plain tests call the static functions, which take all their
 * input as parameters and so need neither a real command line nor an environment. The fixture
 * tests write entries through Write and read back the file or the captured standard output.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "components/platform/StackFrame.h"
#include "components/platform/StackTrace.h"
#include "components/report/DebugLog.h"

namespace {

namespace fs = std::filesystem;
using report::DebugLog;

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Splits at line feeds and drops them. A final line feed adds no empty line, while a last piece
// without one is kept: "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  for (std::string::size_type end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// One row of the table below: the inputs of ChooseFileName, the expected name, and a label printed
// when the row fails.
struct ChoiceCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* variable;
  const char* chosen;
};

TEST(DebugLogTest, FileIsTheLastArgumentElseTheVariable) {
  const ChoiceCase cases[] = {
      {"nothing set", {"/opt/triangle"}, "", ""},
      {"variable only", {"/opt/triangle"}, "/tmp/v.log", "/tmp/v.log"},
      {"argument wins over variable", {"/opt/triangle", "--debug-log=/tmp/a.log"}, "/tmp/v.log", "/tmp/a.log"},
      {"last argument wins",
       {"/opt/triangle", "--debug-log=/tmp/1.log", "-x", "--debug-log=/tmp/2.log"},
       "",
       "/tmp/2.log"},
      {"empty path does not count", {"/opt/triangle", "--debug-log=/tmp/1.log", "--debug-log="}, "", "/tmp/1.log"},
      {"program path is never an argument", {"--debug-log=/tmp/self.log"}, "", ""},
      {"other spellings are not the option", {"/opt/triangle", "--debug-log", "/tmp/x", "-debug-log=/tmp/y"}, "", ""},
      {"no arguments at all", {}, "/tmp/v.log", "/tmp/v.log"},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_EQ(DebugLog::ChooseFileName(c.arguments, c.variable), c.chosen) << c.what;
  }
}

TEST(DebugLogTest, VariableIsNamedAfterTheExecutable) {
  EXPECT_EQ(DebugLog::VariableName("/opt/bin/triangle"), "triangle_debuglog");
  EXPECT_EQ(DebugLog::VariableName("/opt/bin/perimeter.x86_64"), "perimeter_debuglog");
}

TEST(DebugLogTest, EntryIsTheLineThenTheStackTraceHeadingThenOneLinePerFrame) {
  // The second frame has empty strings, so frames without names are covered too. The expected text
  // calls FormatFrame itself, which ties this test to the layout of the entry and not to that of a
  // frame.
  const platform::StackFrame frames[] = {{0x10, "f()", 0x4, "/opt/t", 0x10}, {0x20, "", 0, "", 0}};
  EXPECT_EQ(DebugLog::FormatEntry("TApplication.HandleException boom", frames),
            "TApplication.HandleException boom\n"
            "  Stack trace:\n" +
                platform::FormatFrame(frames[0]) + "\n" + platform::FormatFrame(frames[1]) + "\n");
  EXPECT_EQ(DebugLog::FormatEntry("no stack", {}), "no stack\n  Stack trace:\n");
}

// Gives each test a folder that is deleted afterwards. The process id in its name keeps test
// processes running at the same time out of each other's files.
class DebugLogFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("debug_log_test_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(DebugLogFileTest, EntriesAreAppendedToAFileThatIsCreatedWhenMissing) {
  const fs::path path = folder_ / "triangle.log";
  const platform::StackTrace here = platform::StackTrace::Capture();
  // Each entry is written through a new DebugLog, so appending cannot depend on anything an
  // earlier object kept.
  DebugLog(path.string()).Write("first", here.Frames());
  DebugLog(path.string()).Write("second", {});
  const std::vector<std::string> lines = Lines(ReadFile(path));
  // Two heading lines and the frames of the first entry, then two lines for the second, which has
  // no frames: 5 captured frames make 9 lines.
  ASSERT_EQ(lines.size(), 2 + here.Frames().size() + 2);
  EXPECT_EQ(lines[0], "first");
  EXPECT_EQ(lines[1], "  Stack trace:");
  // With an empty capture this line would be "second", so the check also shows that a frame was
  // written.
  EXPECT_TRUE(lines[2].starts_with("  0x")) << lines[2];
  EXPECT_EQ(lines[lines.size() - 2], "second");
  EXPECT_EQ(lines.back(), "  Stack trace:");
}

TEST_F(DebugLogFileTest, ExistingFileKeepsItsContents) {
  const fs::path path = folder_ / "kept.log";
  std::ofstream(path, std::ios::binary) << "earlier\n";
  DebugLog(path.string()).Write("later", {});
  EXPECT_EQ(ReadFile(path), "earlier\nlater\n  Stack trace:\n");
}

TEST_F(DebugLogFileTest, WithoutAUsableFileEntriesGoToStandardOutput) {
  // A file in a folder that does not exist, a path that is itself a folder, and no name at all.
  const std::string unusable[] = {(folder_ / "missing" / "x.log").string(), folder_.string(), ""};
  for (const std::string& path : unusable) {
    // Capturing starts before the write and ends in GetCapturedStdout, so each path is judged by
    // its own output.
    testing::internal::CaptureStdout();
    DebugLog(path).Write("to stdout", {});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to stdout\n  Stack trace:\n") << "file: " << path;
  }
  // The failed append must not have created the parent folder.
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

}  // namespace
