#include "components/widgetset/web/PageElement.h"

#include <string>

namespace ws::web {

using emscripten::val;

int PageEventTargets::Add(PageEventHandler& handler) {
  handlers_.emplace(++lastHandle_, &handler);
  return lastHandle_;
}

PageEventHandler* PageEventTargets::Find(int handle) const {
  const auto found = handlers_.find(handle);
  return found == handlers_.end() ? nullptr : found->second;
}

PageElement::PageElement(PageEventTargets& targets, const char* tagName, PageEventHandler& handler)
    : targets_(targets),
      element_(val::global("document").call<val>("createElement", std::string(tagName))),
      handle_(targets.Add(handler)) {
  element_["dataset"].set("handle", handle_);
}

PageElement::~PageElement() {
  targets_.Remove(handle_);
  element_.call<void>("remove");
}

void PageElement::TakeKeys(std::initializer_list<int> keys) const {
  std::string list;
  for (const int key : keys) list += (list.empty() ? "" : " ") + std::to_string(key);
  element_["dataset"].set("ownKeys", list);
}

}  // namespace ws::web
