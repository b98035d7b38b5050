#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/platform/WindowsCommandLine.h"

namespace {

struct SplitCase {
  const char* line;
  std::vector<std::string> arguments;
};

TEST(WindowsCommandLineTest, SplitsByTheSystemsRules) {
  const SplitCase cases[] = {
      {R"(triangle.exe)", {"triangle.exe"}},
      {R"(C:\bin\triangle.exe --debug-log=C:\logs\t.log)", {R"(C:\bin\triangle.exe)", R"(--debug-log=C:\logs\t.log)"}},
      // The program's path: quotes delimit it, a backslash before a quote
      // escapes nothing.
      {R"("C:\Program Files\t.exe" a)", {R"(C:\Program Files\t.exe)", "a"}},
      {R"("C:\dir\"rest)", {R"(C:\dir\)", "rest"}},
      {R"("C:\unclosed path)", {R"(C:\unclosed path)"}},
      // Blanks separate arguments outside quotes only; runs of them count
      // once, and trailing ones make no argument.
      {"t.exe  a\t\tb  ", {"t.exe", "a", "b"}},
      {R"(t.exe "--debug-log=C:\My Logs\x.log")", {"t.exe", R"(--debug-log=C:\My Logs\x.log)"}},
      {R"(t.exe --debug-log="C:\My Logs\x.log")", {"t.exe", R"(--debug-log=C:\My Logs\x.log)"}},
      {R"(t.exe "" b)", {"t.exe", "", "b"}},
      // Backslashes: literal unless a quote follows.
      {R"(t.exe a\b\\c\)", {"t.exe", R"(a\b\\c\)"}},
      {R"(t.exe a\"b)", {"t.exe", R"(a"b)"}},
      {R"(t.exe a\\"b c")", {"t.exe", R"(a\b c)"}},
      {R"(t.exe a\\\"b)", {"t.exe", R"(a\"b)"}},
      {R"(t.exe "a\\")", {"t.exe", R"(a\)"}},
      // Three quotes in a row inside quotes give one literal quote.
      {R"(t.exe "a""b" c)", {"t.exe", R"(a"b c)"}},
      {R"(t.exe """a""" b)", {"t.exe", R"("a")", "b"}},
      {"t.exe --debug-log=C:\\Журнал\\т.log", {"t.exe", "--debug-log=C:\\Журнал\\т.log"}},
      {"", {""}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(platform::SplitWindowsCommandLine(c.line), c.arguments) << "line: " << c.line;
  }
}

}  // namespace
