#pragma once

#include <string_view>

class TComponent;
struct TClassInfo;

// A field of a form class that refers to the control of the same name; the
// reader of a stored form description binds each control it creates to it.
struct PublishedField {
  std::string_view Name;
  const TClassInfo* Class;
  // Stores `component` in the field of `owner`; false when the component is
  // not of the field's class.
  bool (*Bind)(TComponent& owner, TComponent& component);
};

namespace published_detail {
template <class>
struct FieldTraits;
template <class C, class T>
struct FieldTraits<T * C::*> {
  using Class = C;
  using Type = T;
};
}  // namespace published_detail

// A table entry for `Field`, e.g. PublishedFieldOf<&TForm1::Edit1>("Edit1").
template <auto Field>
constexpr PublishedField PublishedFieldOf(std::string_view name) {
  using Traits = published_detail::FieldTraits<decltype(Field)>;
  using Class = typename Traits::Class;
  using Type = typename Traits::Type;
  return {name, &Type::Class, +[](TComponent& owner, TComponent& component) {
            auto* typed = dynamic_cast<Type*>(&component);
            if (typed == nullptr) return false;
            static_cast<Class&>(owner).*Field = typed;
            return true;
          }};
}
