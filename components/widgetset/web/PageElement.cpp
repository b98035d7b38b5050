#include "components/widgetset/web/PageElement.h"

#include <string>

#include "components/widgetset/web/elements/ControlElements.h"

namespace ws::web {

PageEventHandler* PageEventTargets::Find(dom::Handle handle) const {
  const auto found = handlers_.find(handle);
  return found == handlers_.end() ? nullptr : found->second;
}

PageElement::PageElement(PageEventTargets& targets, const char* tagName, PageEventHandler& handler)
    : targets_(targets), handle_(dom::Create(tagName)) {
  targets_.Add(handle_, handler);
  dom::SetData(handle_, "handle", std::to_string(handle_));
}

PageElement::PageElement(PageEventTargets& targets, dom::Handle made, PageEventHandler& handler)
    : targets_(targets), handle_(made) {
  targets_.Add(handle_, handler);
}

PageElement::~PageElement() {
  targets_.Remove(handle_);
  dom::Drop(handle_);
}

void PageElement::TakeKeys(std::initializer_list<int> keys) const { dom::SetData(handle_, "ownKeys", OwnKeys(keys)); }

}  // namespace ws::web
