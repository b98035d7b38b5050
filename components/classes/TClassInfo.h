#pragma once

#include <span>
#include <string_view>

#include "components/classes/PropertyInfo.h"
#include "components/classes/PublishedField.h"
#include "components/classes/PublishedMethod.h"

class TComponent;

// The immutable description of one component class: its name, its base, how
// to make one, and the members a stored form description may name. One
// constant instance belongs to each class; lookups scan up the base chain.
struct TClassInfo {
  std::string_view Name;
  const TClassInfo* Parent = nullptr;
  // Creates an instance owned by the given component; null for classes that
  // are never created from a stored description.
  TComponent* (*Create)(TComponent& owner) = nullptr;
  std::span<const PropertyInfo> Properties = {};
  std::span<const PublishedField> Fields = {};
  std::span<const PublishedMethod> Methods = {};

  bool InheritsFrom(const TClassInfo& ancestor) const;
  const PropertyInfo* FindProperty(std::string_view name) const;
  const PublishedField* FindField(std::string_view name) const;
  const PublishedMethod* FindMethod(std::string_view name) const;
  // The class of a published field of this class or a base, by class name.
  const TClassInfo* FindFieldClass(std::string_view className) const;
};

// Names of classes and members compare without regard to ASCII case.
bool SameName(std::string_view a, std::string_view b);
