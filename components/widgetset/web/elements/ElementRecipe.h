#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ws::web::dom {

// Which part of an element a name and a text set: a property (textContent,
// id, value and the like), a style, an attribute, or a data-* value.
enum ElementPart : int { kProperty = 0, kStyle = 1, kAttribute = 2, kData = 3 };

// An HTML element to make whole: its tag, and the properties, styles,
// attributes and data-* values (by their names in the dataset) it is born
// with, each a name and a text. The page makes it from this (PageDom.h),
// and the site's build writes it as markup (ElementMarkup.h).
class ElementRecipe {
 public:
  explicit ElementRecipe(std::string_view tagName) : tagName_(tagName) {}

  ElementRecipe& Property(std::string_view name, std::string_view value) { return Add(kProperty, name, value); }
  ElementRecipe& Style(std::string_view name, std::string_view value) { return Add(kStyle, name, value); }
  ElementRecipe& Attribute(std::string_view name, std::string_view value) { return Add(kAttribute, name, value); }
  ElementRecipe& Data(std::string_view name, std::string_view value) { return Add(kData, name, value); }

  struct Field {
    ElementPart Part;
    std::string_view Name;
    std::string Value;
  };
  std::string_view TagName() const { return tagName_; }
  std::span<const Field> Fields() const { return fields_; }

 private:
  ElementRecipe& Add(ElementPart part, std::string_view name, std::string_view value) {
    fields_.push_back({part, name, std::string(value)});
    return *this;
  }

  std::string_view tagName_;
  std::vector<Field> fields_;
};

// Where a new element goes in its parent, and how its size follows its
// content once it is there.
enum class Placement {
  // At the bounds given, out of the flow (Place).
  AsGiven = 0,
  // At the bounds' place, at the size its content and font make (Measure).
  FitContent = 1,
  // The same with the bounds' width, measuring the height only.
  FitContentHeight = 2,
  // In the flow, where its styles put it; the bounds are not used.
  InFlow = 3,
};

}  // namespace ws::web::dom
