#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/streaming/ObjectRecord.h"
#include "components/streaming/tests/RecordPrinter.h"

namespace {

// A record with every field set, so that each can be changed alone.
ObjectRecord Sample() {
  ObjectRecord child;
  child.ClassName = "TEdit";
  child.Name = "Edit1";
  child.Properties = {{"Left", 48}};
  ObjectRecord root;
  root.Flags = kRecordHasChildPosition;
  root.ChildPosition = 3;
  root.ClassName = "TForm1";
  root.Name = "Form1";
  root.Properties = {{"Caption", std::string("Title")}, {"ParentFont", false}};
  root.Children = {child};
  return root;
}

// Every round trip relies on equality, so a field that it overlooks would
// let a lost or changed value through unnoticed.
TEST(ObjectRecord, RecordsDifferingInOneFieldAreUnequal) {
  const struct {
    const char* field;
    std::function<void(ObjectRecord&)> change;
  } cases[] = {
      {"flags", [](ObjectRecord& r) { r.Flags = kRecordHasChildPosition | kRecordInline; }},
      {"child position", [](ObjectRecord& r) { r.ChildPosition = 4; }},
      {"no child position", [](ObjectRecord& r) { r.ChildPosition.reset(); }},
      {"class name", [](ObjectRecord& r) { r.ClassName = "TForm2"; }},
      {"name", [](ObjectRecord& r) { r.Name = "Form2"; }},
      {"property name", [](ObjectRecord& r) { r.Properties[0].Name = "Hint"; }},
      {"property value", [](ObjectRecord& r) { r.Properties[0].Value = std::string("Other"); }},
      {"property value kind", [](ObjectRecord& r) { r.Properties[0].Value = Identifier{"Title"}; }},
      {"boolean value", [](ObjectRecord& r) { r.Properties[1].Value = true; }},
      {"one property fewer", [](ObjectRecord& r) { r.Properties.pop_back(); }},
      {"property order", [](ObjectRecord& r) { std::swap(r.Properties[0], r.Properties[1]); }},
      {"child's property", [](ObjectRecord& r) { r.Children[0].Properties[0].Value = 49; }},
      {"child's name", [](ObjectRecord& r) { r.Children[0].Name = "Edit2"; }},
      {"no children", [](ObjectRecord& r) { r.Children.clear(); }},
  };
  const ObjectRecord sample = Sample();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    ObjectRecord changed = Sample();
    c.change(changed);
    EXPECT_FALSE(changed == sample);
    EXPECT_FALSE(sample == changed);
  }
}

// Offsets say where a record was read from, not what it holds.
TEST(ObjectRecord, RecordsDifferingOnlyInOffsetsAreEqual) {
  ObjectRecord moved = Sample();
  moved.Offset = 0x40;
  moved.Properties[1].Offset = 0x52;
  moved.Children[0].Offset = 0x60;
  EXPECT_EQ(moved, Sample());
}

}  // namespace
