#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/widgetset/Geometry.h"
#include "components/widgetset/web/elements/ElementRecipe.h"

namespace ws::web::dom {

// The page's elements as the program reaches them (PageDom.js): an element
// the program made is known by its handle, a number the page gives it, and
// each operation on it takes the handle, a name and a number or a text.
// Texts go and come as UTF-8, whole, and are set as text, never read as
// markup.
using Handle = int;

// No element, where one may be named. The page numbers the elements the
// program made from 1 on; the page's own parents have numbers below 0.
constexpr Handle kNone = 0;
// The page's main landmark, as a parent; its body where it has none.
constexpr Handle kMain = -1;
// The page's body, as a parent.
constexpr Handle kBody = -2;

// An element made, and its place in its parent, its size fitted.
struct MadeElement {
  Handle Element = kNone;
  Rect Bounds;
};

// Makes the element that `recipe` describes, carrying its own handle
// (data-handle), at the end of `parent`, and places it: all in one call
// into the page.
MadeElement Make(Handle parent, const ElementRecipe& recipe, const Rect& bounds, Placement placement);

// Links each label (first) to the control it names (second): its caption,
// read before the control and naming it for screen readers.
void LinkLabels(std::span<const std::pair<Handle, Handle>> labels);

// A new element, not yet on the page: an HTML one, or one of SVG's.
Handle Create(std::string_view tagName);
Handle CreateSvg(std::string_view tagName);
// Takes the element off the page; its handle, and those of the program's
// elements inside it, name nothing any more.
void Drop(Handle element);

void Append(Handle parent, Handle child);
void AppendText(Handle parent, std::string_view text);

// The element's property `name` (textContent, id, value and the like).
void Set(Handle element, std::string_view name, std::string_view value);
// A number, or for a property that is true or false, whether it is not 0.
void SetNumber(Handle element, std::string_view name, double value);
std::string Text(Handle element, std::string_view name);
double Number(Handle element, std::string_view name);
void SetStyle(Handle element, std::string_view name, std::string_view value);
// Puts the element at `bounds` in its parent, in CSS pixels, the border
// included, out of the flow.
void Place(Handle element, const Rect& bounds);
void SetAttribute(Handle element, std::string_view name, std::string_view value);
// One of the element's data-* values, by its name in the dataset
// (ownKeys for data-own-keys).
void SetData(Handle element, std::string_view name, std::string_view value);
void SetClass(Handle element, std::string_view name, bool on);
// Calls the element's method `name` without arguments (focus, select,
// showModal, close).
void Call(Handle element, std::string_view name);

// The element's size as its content and font make it, without the size
// its style gives it; with `keepWidth` its given width stays, and only
// its height is measured.
Size Measure(Handle element, bool keepWidth);

// Makes the hidden element visible and gives the focus to `focus` (kNone
// for none) right after the program's current turn; Announce waits for it.
void Show(Handle element, Handle focus);

// Opens the <dialog> element modally with the focus on `focus`, once the
// page behind it has been made inert and a pause has let screen readers
// take that in: a dialog that comes with the page's leaving is announced
// by its focused button alone, one that comes after it with its title and
// description. CloseModal closes it, if open, and gives the page back.
void ShowModal(Handle dialog, Handle focus);
void CloseModal(Handle dialog);

bool HasDocument();
void SetTitle(std::string_view text);
// Sets the page's data-state to `state`, after a mark named `mark` on its
// performance timeline, once what Show shows is shown.
void Announce(std::string_view state, std::string_view mark);
void CopyToClipboard(std::string_view text);

// Keeps the page's focus while it lives, and gives it back to the element
// that had it, where that is still on the page.
class FocusKeeper {
 public:
  FocusKeeper();
  ~FocusKeeper();
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;
};

}  // namespace ws::web::dom
