#include "components/streaming/tests/StreamFixture.h"

// Each field with its offset on the right.
std::vector<std::uint8_t> FixtureStream() {
  return {
      'T', 'P', 'F', '0',                                   // 0x00 signature
      5,   'T', 'F', 'o', 'r', 'm',                         // 0x04 class name
      2,   'F', '1',                                        // 0x0A object name
      4,   'L', 'e', 'f', 't', 3,   0xC0, 0x00,             // 0x0D Left: kind 0x12
      1,   'C', 6,   2,   'h', 'i',                         // 0x15 C: text at 0x18
      0,                                                    // 0x1B end of properties
      5,   'T', 'E', 'd', 'i', 't', 2,    'E',  '1', 0, 0,  // 0x1C child E1
      0,                                                    // 0x27 end of children
  };
}

ObjectRecord FixtureTree() {
  ObjectRecord child;
  child.ClassName = "TEdit";
  child.Name = "E1";
  ObjectRecord root;
  root.ClassName = "TForm";
  root.Name = "F1";
  root.Properties = {{"Left", 192}, {"C", std::string("hi")}};
  root.Children = {child};
  return root;
}
