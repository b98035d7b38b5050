#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "components/widgetset/web/PageDom.h"
#include "components/widgetset/web/PageEvents.h"

namespace ws::web {

// Who handles the page's events of an element.
class PageEventHandler {
 public:
  virtual void HandlePageEvent(const PageEvent& event) = 0;

 protected:
  PageEventHandler() = default;
  PageEventHandler(const PageEventHandler&) = default;
  PageEventHandler& operator=(const PageEventHandler&) = default;
  ~PageEventHandler() = default;
};

// The program's elements on the page by their handles: where the widget
// set delivers each page event, as a windowing system finds a window's
// procedure by its handle. An event whose element is gone finds nothing.
class PageEventTargets {
 public:
  void Add(dom::Handle handle, PageEventHandler& handler) { handlers_.emplace(handle, &handler); }
  void Remove(dom::Handle handle) { handlers_.erase(handle); }
  PageEventHandler* Find(dom::Handle handle) const;

 private:
  std::unordered_map<dom::Handle, PageEventHandler*> handlers_;
};

// One element of the page that the program made and owns: it carries its
// handle (data-handle), by which the page's events on it reach `handler`.
// Destroying it takes the element off the page, with whatever the program
// put inside it.
class PageElement {
 public:
  PageElement(PageEventTargets& targets, const char* tagName, PageEventHandler& handler);
  // Owns `made`, an element that dom::Make made with its handle.
  PageElement(PageEventTargets& targets, dom::Handle made, PageEventHandler& handler);
  ~PageElement();
  PageElement(const PageElement&) = delete;
  PageElement& operator=(const PageElement&) = delete;

  dom::Handle Handle() const { return handle_; }

  // The keys, by code (Keys.h), whose handling by the browser the owner
  // replaces with its own: the page hands their key events to the program
  // and does nothing else with them.
  void TakeKeys(std::initializer_list<int> keys) const;

 private:
  PageEventTargets& targets_;
  dom::Handle handle_;
};

}  // namespace ws::web
