#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/platform/PageQuery.h"

namespace {

struct QueryCase {
  const char* query;
  std::vector<std::string> arguments;
};

TEST(PageQueryTest, GivesAnArgumentForEachPart) {
  const QueryCase cases[] = {
      {"", {}},
      {"?", {}},
      {"?debug-log", {"--debug-log"}},
      {"debug-log", {"--debug-log"}},
      {"?debug-log=", {"--debug-log="}},
      {"?debug-log=x.log&b", {"--debug-log=x.log", "--b"}},
      // Empty parts give nothing; a value keeps every "=" after the first.
      {"?&&a&&", {"--a"}},
      {"?a=b=c", {"--a=b=c"}},
      // Escapes and "+" decode in names and values alike.
      {"?debug-log=My+Logs%2Fx.log", {"--debug-log=My Logs/x.log"}},
      {"?n%61me=%D0%96", {"--name=Ж"}},
      {"?a=%26%3D%25%2B", {"--a=&=%+"}},
      // A "%" that starts no escape stays as it is.
      {"?a=100%&b=%4&c=%zz&d=%", {"--a=100%", "--b=%4", "--c=%zz", "--d=%"}},
      // A NUL byte from an escape is kept, as a byte of the argument.
      {"?a=x%00y", {std::string("--a=x\0y", 7)}},
  };
  for (const QueryCase& c : cases) {
    EXPECT_EQ(platform::ArgumentsFromQuery(c.query), c.arguments) << "query: " << c.query;
  }
}

}  // namespace
