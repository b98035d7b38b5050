#include "components/widgetset/web/elements/ElementMarkup.h"

#include <algorithm>
#include <array>
#include <utility>

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/web/elements/ControlElements.h"

namespace ws::web {

namespace {

// The attributes that the properties an element is born with set.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kPropertyAttributes{{
    {"id", "id"},
    {"className", "class"},
    {"htmlFor", "for"},
    {"type", "type"},
    {"autocomplete", "autocomplete"},
    {"value", "value"},
}};

// Elements that have no content and no end tag.
constexpr std::array<std::string_view, 3> kVoidElements{"input", "br", "img"};

std::string_view AttributeOfProperty(std::string_view property) {
  const auto found = std::find_if(kPropertyAttributes.begin(), kPropertyAttributes.end(),
                                  [&](const auto& entry) { return entry.first == property; });
  if (found == kPropertyAttributes.end()) {
    throw EWidgetSetError("The page's markup has no attribute for the property " + std::string(property));
  }
  return found->second;
}

// A DOM name in camel case (fontSize, ownKeys) as CSS and HTML write it
// (font-size, own-keys).
std::string Hyphenated(std::string_view camelCase) {
  std::string name;
  for (const char c : camelCase) {
    if (c >= 'A' && c <= 'Z') {
      name += '-';
      name += static_cast<char>(c - 'A' + 'a');
    } else {
      name += c;
    }
  }
  return name;
}

std::string AttributeMarkup(std::string_view name, std::string_view value) {
  std::string markup(" ");
  markup.append(name).append("=\"").append(EscapeHtml(value)).append("\"");
  return markup;
}

// An id as a CSS selector: letters, digits, - and _ as they are, anything
// else, and a leading digit, as an escaped code point.
std::string IdSelector(std::string_view id) {
  std::string selector = "#";
  for (std::size_t at = 0; at < id.size(); ++at) {
    const auto c = static_cast<unsigned char>(id[at]);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-' || c >= 0x80;
    const bool digit = c >= '0' && c <= '9';
    if (letter || (digit && at > 0)) {
      selector += static_cast<char>(c);
    } else {
      constexpr std::string_view kHex = "0123456789abcdef";
      selector += '\\';
      if (c >= 0x10) selector += kHex[c >> 4];
      selector += kHex[c & 0xF];
      selector += ' ';
    }
  }
  return selector;
}

std::string Declaration(std::string_view name, std::string_view value) {
  return std::string(name) + ":" + std::string(value) + ";";
}

// What the page's Place sets, less the sizes that `placement` leaves to
// the content.
std::string PlaceDeclarations(const Rect& bounds, dom::Placement placement) {
  if (placement == dom::Placement::InFlow) return {};
  std::string declarations = Declaration("position", "absolute") + Declaration("box-sizing", "border-box") +
                             Declaration("margin", "0") + Declaration("left", CssPixels(bounds.Left)) +
                             Declaration("top", CssPixels(bounds.Top));
  if (placement != dom::Placement::FitContent) declarations += Declaration("width", CssPixels(bounds.Width));
  if (placement == dom::Placement::AsGiven) declarations += Declaration("height", CssPixels(bounds.Height));
  return declarations;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
        break;
    }
  }
  return escaped;
}

std::string ElementMarkup(const dom::ElementRecipe& recipe, std::string_view content) {
  std::string startTag("<");
  startTag.append(recipe.TagName());
  std::string text;
  for (const auto& field : recipe.Fields()) {
    switch (field.Part) {
      case dom::kProperty:
        if (field.Name == "textContent") {
          text = EscapeHtml(field.Value);
        } else {
          startTag += AttributeMarkup(AttributeOfProperty(field.Name), field.Value);
        }
        break;
      case dom::kAttribute:
        startTag += AttributeMarkup(field.Name, field.Value);
        break;
      case dom::kData:
        startTag += AttributeMarkup("data-" + Hyphenated(field.Name), field.Value);
        break;
      case dom::kStyle:
        break;
    }
  }
  startTag += ">";
  const bool isVoid = std::find(kVoidElements.begin(), kVoidElements.end(), recipe.TagName()) != kVoidElements.end();
  if (isVoid) {
    if (!text.empty() || !content.empty()) {
      throw EWidgetSetError("A <" + std::string(recipe.TagName()) + "> element holds no content");
    }
    return startTag;
  }
  return startTag + text + std::string(content) + "</" + std::string(recipe.TagName()) + ">";
}

std::string_view ElementId(const dom::ElementRecipe& recipe) {
  const auto fields = recipe.Fields();
  const auto id = std::find_if(fields.begin(), fields.end(),
                               [](const auto& field) { return field.Part == dom::kProperty && field.Name == "id"; });
  return id == fields.end() ? std::string_view() : std::string_view(id->Value);
}

std::string StyleRule(const dom::ElementRecipe& recipe, const Rect& bounds, dom::Placement placement) {
  const std::string_view id = ElementId(recipe);
  if (id.empty()) {
    throw EWidgetSetError("A <" + std::string(recipe.TagName()) + "> element without an id has no rule of its own");
  }
  std::string declarations = PlaceDeclarations(bounds, placement);
  for (const auto& field : recipe.Fields()) {
    if (field.Part == dom::kStyle) declarations += Declaration(Hyphenated(field.Name), field.Value);
  }
  return IdSelector(id) + "{" + declarations + "}\n";
}

}  // namespace ws::web
