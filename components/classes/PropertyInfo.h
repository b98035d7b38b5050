#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "components/classes/TNotifyEvent.h"

class TComponent;

// One property that a stored form description may set, by name. The setter's
// parameter type is the property's type: the reader checks each stored value
// against it before calling.
struct PropertyInfo {
  using IntegerSetter = void (*)(TComponent&, std::int32_t);
  using BooleanSetter = void (*)(TComponent&, bool);
  using TextSetter = void (*)(TComponent&, std::string_view);
  using EventSetter = void (*)(TComponent&, TNotifyEvent);

  std::string_view Name;
  std::variant<IntegerSetter, BooleanSetter, TextSetter, EventSetter> Set;
};

namespace property_detail {
template <class>
struct SetterTraits;
template <class C, class V>
struct SetterTraits<void (C::*)(V)> {
  using Class = C;
  using Value = V;
};
}  // namespace property_detail

// A table entry for the member function `Setter` of a component class, e.g.
// PublishedProperty<&TControl::SetLeft>("Left"). The compiler checks that
// the setter belongs to a component class and takes a supported type.
template <auto Setter>
constexpr PropertyInfo PublishedProperty(std::string_view name) {
  using Traits = property_detail::SetterTraits<decltype(Setter)>;
  using Class = typename Traits::Class;
  using Value = typename Traits::Value;
  return {name, +[](TComponent& component, Value value) { (static_cast<Class&>(component).*Setter)(value); }};
}
