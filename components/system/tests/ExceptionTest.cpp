#include <gtest/gtest.h>

#include <algorithm>

#include "components/platform/StackFrame.h"
#include "components/system/Exception.h"

// Exported (not in an anonymous namespace), so that the executable's
// dynamic symbol table names them.
namespace exception_test {

[[gnu::noinline]] void RaiseFromHere() { throw Exception("raised on purpose"); }

[[gnu::noinline]] void CallerOfRaise() { RaiseFromHere(); }

}  // namespace exception_test

namespace {

TEST(ExceptionTest, RecordsTheRaisingFunctionFirstThenItsCallers) {
  try {
    exception_test::CallerOfRaise();
    FAIL() << "nothing was raised";
  } catch (const Exception& error) {
    const auto frames = error.RaisedAt().Frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(platform::Demangled(platform::Symbolize(frames[0]).Function), "exception_test::RaiseFromHere()");
    EXPECT_EQ(platform::Demangled(platform::Symbolize(frames[1]).Function), "exception_test::CallerOfRaise()");
  }
}

TEST(ExceptionTest, CopiesKeepTheStack) {
  const Exception original("original");
  const Exception copy = original;
  ASSERT_FALSE(original.RaisedAt().Frames().empty());
  EXPECT_TRUE(std::ranges::equal(copy.RaisedAt().Frames(), original.RaisedAt().Frames()));
}

}  // namespace
