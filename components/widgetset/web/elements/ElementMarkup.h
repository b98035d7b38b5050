#pragma once

#include <string>
#include <string_view>

#include "components/widgetset/Geometry.h"
#include "components/widgetset/web/elements/ElementRecipe.h"

namespace ws::web {

// `text` as HTML shows it as text, in an element's content or in a quoted
// attribute value: &, <, >, " and ' written as character references.
std::string EscapeHtml(std::string_view text);

// The element that `recipe` describes as HTML: its start tag with its
// properties, attributes and data-* values as attributes, its text, then
// `content` (markup already) and its end tag. Its styles are left out: the
// page's content policy refuses style attributes, so they go to the
// stylesheet (StyleRule). Every text is escaped. A property the page's
// markup has no attribute for raises EWidgetSetError.
std::string ElementMarkup(const dom::ElementRecipe& recipe, std::string_view content = {});

// The id the recipe gives its element; empty for none.
std::string_view ElementId(const dom::ElementRecipe& recipe);

// The stylesheet's rule for the element that `recipe` describes, by its id:
// its styles and its place in its parent as the page places it (out of the
// flow at `bounds`, where `placement` says so). A size that follows the
// content and the font is left to the page's layout, which knows the
// fonts. EWidgetSetError for a recipe without an id.
std::string StyleRule(const dom::ElementRecipe& recipe, const Rect& bounds, dom::Placement placement);

}  // namespace ws::web
