#include <gtest/gtest.h>

#include "components/platform/FileName.h"

namespace {

struct NameCase {
  const char* path;
  const char* name;
};

TEST(FileNameTest, TheNameIsCutFromItsFolderAndAtItsLastFullStop) {
  const NameCase cases[] = {
      {"/usr/local/bin/triangle", "triangle"},
      {"/opt/triangle.bin", "triangle"},
      {"/opt/a.b.bin", "a.b"},
      {"triangle", "triangle"},
      {"./perimeter.x86_64", "perimeter"},
      // Only the name counts: a full stop in a folder name cuts nothing.
      {"/home/user/build.d/triangle", "triangle"},
      // A name that is only an extension gives an empty name.
      {"/opt/.bin", ""},
      {".exe", ""},
      {"/opt/trailing.", "trailing"},
      {"", ""},
      // Windows' folders end at a backslash, a drive at a colon, and the
      // last of any of them ends the folder.
      {R"(C:\a.b.exe)", "a.b"},
      {R"(C:\Program Files\triangle.exe)", "triangle"},
      {R"(C:\build.d\triangle)", "triangle"},
      {R"(\\server\share\triangle.exe)", "triangle"},
      {"C:triangle.exe", "triangle"},
      {R"(C:\mixed/folders\triangle.exe)", "triangle"},
      {R"(C:/mixed\folders/triangle.exe)", "triangle"},
      {R"(C:\folder\)", ""},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(platform::FileNameWithoutExtension(c.path), c.name) << "path: " << c.path;
  }
}

}  // namespace
