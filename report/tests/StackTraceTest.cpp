/*
 * Checks that an exception carries the call stack of its throw, that a copy keeps that stack, and
 * that addresses turn into function names and printable lines. Small functions with known names
 * raise an Exception or capture a StackTrace, and the tests pass the recorded addresses to
 * report::Symbolize. FormatFrame gets hand-made frames instead, so its expected lines depend on no
 * real address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "components/system/Exception.h"
#include "report/StackFrame.h"

// Exported (not in an anonymous namespace), so that the executable's
// dynamic symbol table names them.
namespace stack_trace_test {

// Must stay out of line: inlined into its caller it would have no frame of its own, and the first
// recorded name would change.
[[gnu::noinline]] void RaiseFromHere() { throw Exception("raised on purpose"); }

[[gnu::noinline]] void CallerOfRaise() {
  RaiseFromHere();
}

[[gnu::noinline]] StackTrace CaptureHere() { return StackTrace::Capture(); }

}  // namespace stack_trace_test

namespace {

TEST(StackTraceTest, ErrorRecordsTheRaisingFunctionFirstThenItsCallers) {
  try {
    stack_trace_test::CallerOfRaise();
    FAIL() << "nothing was raised";
  } catch (const Exception& error) {
    const auto frames = error.RaisedAt().Frames();
    // Ends the test on a short trace, as the next lines index the first two frames.
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(report::Symbolize(frames[0]).Function, "stack_trace_test::RaiseFromHere()");
    EXPECT_EQ(report::Symbolize(frames[1]).Function, "stack_trace_test::CallerOfRaise()");
  }
}

TEST(StackTraceTest, CopiesOfAnErrorKeepItsStack) {
  const Exception original("original");
  const Exception copy = original;
  ASSERT_FALSE(original.RaisedAt().Frames().empty());
  EXPECT_TRUE(std::ranges::equal(copy.RaisedAt().Frames(), original.RaisedAt().Frames()));
}

TEST(StackTraceTest, SymbolizedFrameNamesItsFunctionAndModuleWithOffsets) {
  const StackTrace trace = stack_trace_test::CaptureHere();
  ASSERT_FALSE(trace.Frames().empty());
  const report::StackFrame frame = report::Symbolize(trace.Frames()[0]);
  const auto function = reinterpret_cast<std::uintptr_t>(&stack_trace_test::CaptureHere);
  EXPECT_EQ(frame.Function, "stack_trace_test::CaptureHere()");
  // Taking the offset from the address must give back the function's entry point.
  EXPECT_EQ(frame.Address - frame.FunctionOffset, function);
  EXPECT_NE(frame.Module.find("report_tests"), std::string::npos) << frame.Module;
  EXPECT_GT(frame.ModuleOffset, frame.FunctionOffset);
}

// An address as the trace prints it: as many hex digits as a pointer has.
std::string Printed(const char* hexDigits) {
  // With 8-byte pointers the width is 16 digits, so "10" gets 14 zeros in front. More digits than
  // that would wrap the unsigned count.
  return "0x" + std::string(2 * sizeof(std::uintptr_t) - std::string(hexDigits).size(), '0') + hexDigits;
}

struct FrameCase {
  const char* what;
  report::StackFrame frame;
  std::string line;
};

TEST(StackTraceTest, FrameLines) {
  const FrameCase cases[] = {
      {"named", {0x81a2b3c4, "StrToInt(std::string_view)", 0x84, "/opt/triangle", 0x2a1b4},
       "  " + Printed("81a2b3c4") + " StrToInt(std::string_view)+0x84 (/opt/triangle+0x2a1b4)"},
      {"not exported", {0x7f001000, "", 0, "/lib/libc.so.6", 0x1000},
       "  " + Printed("7f001000") + " ?? (/lib/libc.so.6+0x1000)"},
      {"unknown module", {0x10, "", 0, "", 0}, "  " + Printed("10") + " ??"},
  };
  for (const FrameCase& c : cases) EXPECT_EQ(report::FormatFrame(c.frame), c.line) << c.what;
}

}  // namespace
