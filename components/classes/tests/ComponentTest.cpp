#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/classes/TComponent.h"

namespace {

// Records its name in a shared log when destroyed.
class LoggedComponent : public TComponent {
 public:
  explicit LoggedComponent(std::vector<std::string>& log) : log_(log) {}
  ~LoggedComponent() override { log_.push_back(Name()); }

 private:
  std::vector<std::string>& log_;
};

TEST(ComponentTest, OwnerFreesWhatItOwnsLastCreatedFirst) {
  std::vector<std::string> log;
  {
    TComponent owner;
    for (const char* name : {"first", "second", "third"}) {
      auto& child = owner.InsertComponent<LoggedComponent>(log);
      child.SetName(name);
      EXPECT_EQ(child.Owner(), &owner);
    }
    auto& grandchild = owner.Components()[1]->InsertComponent<LoggedComponent>(log);
    grandchild.SetName("second's child");
  }
  // A component's own destructor runs before it frees what it owns.
  EXPECT_EQ(log, (std::vector<std::string>{"third", "second", "second's child", "first"}));
}

}  // namespace
