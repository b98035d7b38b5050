#include "components/widgetset/web/WebEdit.h"

#include "components/widgetset/web/Keys.h"
#include "components/widgetset/web/WebForm.h"

namespace ws::web {

WebEdit::WebEdit(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state)
    : WebNative(targets, events, form.Element(), state), form_(form) {}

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
