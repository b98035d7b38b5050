/*
 * Checks stack traces from capture to printed line. One test symbolizes a real address captured in
 * the running executable, which needs CaptureHere to keep a frame of its own at the front of the
 * trace; the others try line format and demangling on fixed tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "components/platform/StackFrame.h"
#include "components/platform/StackTrace.h"

// Exported (not in an anonymous namespace), so that the executable's
// dynamic symbol table names it.
namespace stack_trace_test {

// Inlined, it would leave the test body as the innermost frame, and the expected name and start
// address would not match.
[[gnu::noinline]] platform::StackTrace CaptureHere() { return platform::StackTrace::Capture(); }

}  // namespace stack_trace_test

namespace {

TEST(StackTraceTest, SymbolizedFrameNamesItsFunctionAndModuleWithOffsets) {
  const platform::StackTrace trace = stack_trace_test::CaptureHere();
  ASSERT_FALSE(trace.Frames().empty());
  const platform::StackFrame frame = platform::Symbolize(trace.Frames()[0]);
  const auto function = reinterpret_cast<std::uintptr_t>(&stack_trace_test::CaptureHere);
  // A name that is already readable must pass through Demangled unchanged.
  EXPECT_EQ(platform::Demangled(frame.Function), "stack_trace_test::CaptureHere()");
  EXPECT_EQ(frame.Address - frame.FunctionOffset, function);
  EXPECT_NE(frame.Module.find("platform_tests"), std::string::npos) << frame.Module;
  // The module offset counts from the module's load address, which lies below the function's
  // start, so it is the larger one.
  EXPECT_GT(frame.ModuleOffset, frame.FunctionOffset);
}

// An address as the trace prints it: as many hex digits as a pointer has.
std::string Printed(const char* hexDigits) {
  // With 8-byte pointers, "10" gets 14 zeros in front. More digits than a pointer has would make
  // the unsigned count wrap around.
  return "0x" + std::string(2 * sizeof(std::uintptr_t) - std::string(hexDigits).size(), '0') + hexDigits;
}

struct FrameCase {
  const char* what;
  platform::StackFrame frame;
  std::string line;
};

TEST(StackTraceTest, FrameLines) {
  const FrameCase cases[] = {
      {"named",
       {0x81a2b3c4, "StrToInt(std::string_view)", 0x84, "/opt/triangle", 0x2a1b4},
       "  " + Printed("81a2b3c4") + " StrToInt(std::string_view)+0x84 (/opt/triangle+0x2a1b4)"},
      {"not exported",
       {0x7f001000, "", 0, "/lib/libc.so.6", 0x1000},
       "  " + Printed("7f001000") + " ?? (/lib/libc.so.6+0x1000)"},
      {"unknown module", {0x10, "", 0, "", 0}, "  " + Printed("10") + " ??"},
  };
  for (const FrameCase& c : cases) EXPECT_EQ(platform::FormatFrame(c.frame), c.line) << c.what;
}

struct DemangleCase {
  const char* symbol;
  const char* readable;
};

// An "@" suffix is cut only when a number follows it, so "WinMain@16" loses it and "not@a@size"
// does not.
TEST(StackTraceTest, DemangledNames) {
  const DemangleCase cases[] = {
      {"_Z8StrToIntSt17basic_string_viewIcSt11char_traitsIcEE",
       "StrToInt(std::basic_string_view<char, std::char_traits<char> >)"},
      // The argument size that Windows' calling convention appends.
      {"_ZN2ws5win329Win32Form13HandleMessageEjjl@16",
       "ws::win32::Win32Form::HandleMessage(unsigned int, unsigned int, long)"},
      {"WinMain@16", "WinMain"},
      {"main", "main"},
      {"not@a@size", "not@a@size"},
      {"", ""},
  };
  for (const DemangleCase& c : cases) EXPECT_EQ(platform::Demangled(c.symbol), c.readable) << c.symbol;
}

}  // namespace
