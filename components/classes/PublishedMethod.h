#pragma once

#include <string_view>

#include "components/classes/TNotifyEvent.h"

// A method of a form class that a stored form description may bind to an
// event by name.
struct PublishedMethod {
  std::string_view Name;
  TNotifyEvent::Handler Invoke;
};

namespace published_detail {
template <class>
struct MethodTraits;
template <class C>
struct MethodTraits<void (C::*)(TObject*)> {
  using Class = C;
};
}  // namespace published_detail

// A table entry for `Method`, e.g. PublishedMethodOf<&TForm1::Button1Click>("Button1Click").
template <auto Method>
constexpr PublishedMethod PublishedMethodOf(std::string_view name) {
  using Class = typename published_detail::MethodTraits<decltype(Method)>::Class;
  return {name, +[](TComponent& instance, TObject* sender) { (static_cast<Class&>(instance).*Method)(sender); }};
}
