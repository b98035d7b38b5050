/*
 * Answers lookups on the constant class tables by walking from a class up its Parent chain until
 * null, matching names through SameName.
 */
#include "components/classes/TClassInfo.h"

#include <algorithm>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `table` picks the span to search, so one walk serves three finders. Derived classes come first,
// so their entry hides a base's of the same name.
template <class Member>
const Member* FindIn(const TClassInfo* cls, std::span<const Member> TClassInfo::*table, std::string_view name) {
  for (; cls != nullptr; cls = cls->Parent) {
    for (const Member& member : cls->*table) {
      if (SameName(member.Name, name)) return &member;
    }
  }
  return nullptr;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // With both ends given, std::equal also rejects unequal lengths: "Left" never matches "LeftX".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Compares addresses, not names; a class inherits from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const {
  for (const TClassInfo* cls = this; cls != nullptr; cls = cls->Parent) {
    if (cls == &ancestor) return true;
  }
  return false;
}

const PropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  return FindIn(this, &TClassInfo::Properties, name);
}

const PublishedField* TClassInfo::FindField(std::string_view name) const {
  return FindIn(this, &TClassInfo::Fields, name);
}

const PublishedMethod* TClassInfo::FindMethod(std::string_view name) const {
  return FindIn(this, &TClassInfo::Methods, name);
}

const TClassInfo* TClassInfo::FindFieldClass(std::string_view className) const {
  for (const TClassInfo* cls = this; cls != nullptr; cls = cls->Parent) {
    for (const PublishedField& field : cls->Fields) {
      // For a field Edit1 whose class is named TEdit, "tedit" matches and "Edit1" does not.
      if (SameName(field.Class->Name, className)) return field.Class;
    }
  }
  return nullptr;
}
