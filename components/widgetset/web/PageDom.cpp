#include "components/widgetset/web/PageDom.h"

#include <cstddef>
#include <cstdint>

#include "components/platform/web/PageText.h"

// The page's side, in PageDom.js. Each text goes as its bytes and their
// count, and comes back as TextFromPage asks for it.
extern "C" {
int PageCreate(const char* tag, std::size_t tagLength, int svg);
int PageMake(int parent, const char* tag, std::size_t tagLength, const std::uint32_t* fields, std::size_t fieldCount,
             int left, int top, int width, int height, int placement, int* size);
void PageLinkLabels(const int* pairs, std::size_t count);
void PageDrop(int handle);
void PageAppend(int parent, int child);
void PageAppendText(int parent, const char* text, std::size_t length);
void PageSet(int handle, int part, const char* name, std::size_t nameLength, const char* value,
             std::size_t valueLength);
void PagePlace(int handle, int left, int top, int width, int height);
void PageSetNumber(int handle, const char* name, std::size_t nameLength, double value);
void PageSetClass(int handle, const char* name, std::size_t nameLength, int on);
int PageGetText(int handle, const char* name, std::size_t nameLength, char* buffer, int capacity);
double PageGetNumber(int handle, const char* name, std::size_t nameLength);
void PageCall(int handle, const char* method, std::size_t methodLength);
void PageMeasure(int handle, int keepWidth, int* size);
void PageShow(int handle, int focus);
void PageShowModal(int dialog, int focus);
void PageCloseModal(int dialog);
void PageSetTitle(const char* text, std::size_t length);
int PageHasDocument();
void PageAnnounce(const char* state, std::size_t stateLength, const char* mark, std::size_t markLength);
void PageKeepFocus();
void PageRestoreFocus();
void PageCopyToClipboard(const char* text, std::size_t length);
}

namespace ws::web::dom {

namespace {

void SetPart(Handle element, ElementPart part, std::string_view name, std::string_view value) {
  PageSet(element, part, name.data(), name.size(), value.data(), value.size());
}

// An address in the module's memory, as the page reads it (32 bits).
std::uint32_t Address(const char* pointer) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer)); }

}  // namespace

MadeElement Make(Handle parent, const ElementRecipe& recipe, const Rect& bounds, Placement placement) {
  // Each field as its part and its name's and value's bytes and counts.
  std::vector<std::uint32_t> fields;
  fields.reserve(recipe.Fields().size() * 5);
  for (const auto& field : recipe.Fields()) {
    fields.insert(fields.end(), {static_cast<std::uint32_t>(field.Part), Address(field.Name.data()),
                                 static_cast<std::uint32_t>(field.Name.size()), Address(field.Value.data()),
                                 static_cast<std::uint32_t>(field.Value.size())});
  }
  int size[2] = {bounds.Width, bounds.Height};
  const Handle element = PageMake(parent, recipe.TagName().data(), recipe.TagName().size(), fields.data(),
                                  recipe.Fields().size(), bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                                  static_cast<int>(placement), size);
  return {element, {bounds.Left, bounds.Top, size[0], size[1]}};
}

void LinkLabels(std::span<const std::pair<Handle, Handle>> labels) {
  std::vector<int> pairs;
  pairs.reserve(labels.size() * 2);
  for (const auto& [label, control] : labels) pairs.insert(pairs.end(), {label, control});
  PageLinkLabels(pairs.data(), labels.size());
}

Handle Create(std::string_view tagName) { return PageCreate(tagName.data(), tagName.size(), 0); }

Handle CreateSvg(std::string_view tagName) { return PageCreate(tagName.data(), tagName.size(), 1); }

void Drop(Handle element) { PageDrop(element); }

void Append(Handle parent, Handle child) { PageAppend(parent, child); }

void AppendText(Handle parent, std::string_view text) { PageAppendText(parent, text.data(), text.size()); }

void Set(Handle element, std::string_view name, std::string_view value) { SetPart(element, kProperty, name, value); }

void SetNumber(Handle element, std::string_view name, double value) {
  PageSetNumber(element, name.data(), name.size(), value);
}

std::string Text(Handle element, std::string_view name) {
  return platform::web::TextFromPage([element, name](char* buffer, int capacity) {
           return PageGetText(element, name.data(), name.size(), buffer, capacity);
         })
      .value_or(std::string());
}

double Number(Handle element, std::string_view name) { return PageGetNumber(element, name.data(), name.size()); }

void Place(Handle element, const Rect& bounds) {
  PagePlace(element, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void SetStyle(Handle element, std::string_view name, std::string_view value) { SetPart(element, kStyle, name, value); }

void SetAttribute(Handle element, std::string_view name, std::string_view value) {
  SetPart(element, kAttribute, name, value);
}

void SetData(Handle element, std::string_view name, std::string_view value) { SetPart(element, kData, name, value); }

void SetClass(Handle element, std::string_view name, bool on) { PageSetClass(element, name.data(), name.size(), on); }

void Call(Handle element, std::string_view name) { PageCall(element, name.data(), name.size()); }

Size Measure(Handle element, bool keepWidth) {
  int size[2] = {0, 0};
  PageMeasure(element, keepWidth ? 1 : 0, size);
  return {size[0], size[1]};
}

void Show(Handle element, Handle focus) { PageShow(element, focus); }

void ShowModal(Handle dialog, Handle focus) { PageShowModal(dialog, focus); }

void CloseModal(Handle dialog) { PageCloseModal(dialog); }

bool HasDocument() { return PageHasDocument() != 0; }

void SetTitle(std::string_view text) { PageSetTitle(text.data(), text.size()); }

void Announce(std::string_view state, std::string_view mark) {
  PageAnnounce(state.data(), state.size(), mark.data(), mark.size());
}

void CopyToClipboard(std::string_view text) { PageCopyToClipboard(text.data(), text.size()); }

FocusKeeper::FocusKeeper() { PageKeepFocus(); }

FocusKeeper::~FocusKeeper() { PageRestoreFocus(); }

}  // namespace ws::web::dom
