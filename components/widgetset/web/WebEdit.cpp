#include "components/widgetset/web/WebEdit.h"

#include "components/widgetset/web/Keys.h"
#include "components/widgetset/web/WebForm.h"

namespace ws::web {

using emscripten::val;

WebEdit::WebEdit(WebForm& form, PageEventTargets& targets, ControlEvents& events)
    : WebNative(targets, "input", events), form_(form) {
  val element = Element();
  element.set("type", "text");
  element.set("className", "edit");
  element.set("autocomplete", "off");
  element.set("spellcheck", false);
  element.call<void>("setAttribute", std::string("autocorrect"), std::string("off"));
  element.call<void>("setAttribute", std::string("autocapitalize"), std::string("off"));
  Page().TakeKeys({kTabKey, kEnterKey});
  form.Element().call<void>("append", element);
}

void WebEdit::HandlePageEvent(const PageEvent& event) {
  switch (event.Kind) {
    case PageEventKind::KeyDown:
      if (const auto direction = FocusMove(event, FocusKeys::Tab)) {
        form_.MoveFocus(*this, *direction);
      } else if (event.Key == kEnterKey && !event.HasModifier()) {
        SelectAll();
      }
      break;
    case PageEventKind::PointerDown:
      leftButtonDown_ = event.Button == 0;
      break;
    case PageEventKind::FocusIn:
      // The press of a left click comes before the focus it gives.
      if (leftButtonDown_) {
        selectAllOnRelease_ = true;
      } else {
        SelectAll();
      }
      break;
    case PageEventKind::PointerUp:
      if (selectAllOnRelease_ && event.Button == 0) SelectAll();
      leftButtonDown_ = false;
      selectAllOnRelease_ = false;
      break;
    default:
      break;
  }
}

}  // namespace ws::web
