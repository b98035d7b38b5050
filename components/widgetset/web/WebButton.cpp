#include "components/widgetset/web/WebButton.h"

#include "components/widgetset/web/Keys.h"
#include "components/widgetset/web/WebForm.h"

namespace ws::web {

WebButton::WebButton(WebForm& form, PageEventTargets& targets, ControlEvents& events, const ControlState& state)
    : WebNative(targets, events, form.Element(), state), form_(form) {}

void WebButton::HandlePageEvent(const PageEvent& event) {
  switch (event.Kind) {
    case PageEventKind::Click:
      Events().Clicked();
      break;
    case PageEventKind::KeyDown:
      HandleKeyDown(event);
      break;
    case PageEventKind::KeyUp:
      if (pressedKey_ != 0 && event.Key == pressedKey_) {
        Release();
        Events().Clicked();
      }
      break;
    case PageEventKind::FocusOut:
      // A key pressed here and released elsewhere clicks nothing.
      Release();
      break;
    default:
      break;
  }
}

void WebButton::HandleKeyDown(const PageEvent& event) {
  if (const auto direction = FocusMove(event, FocusKeys::TabAndArrows)) {
    form_.MoveFocus(*this, *direction);
    return;
  }
  const bool clickKey = event.Key == kEnterKey || event.Key == kSpaceKey;
  if (clickKey && !event.HasModifier() && !event.Has(kRepeat) && pressedKey_ == 0) Press(event.Key);
}

void WebButton::Press(int key) {
  pressedKey_ = key;
  dom::SetClass(Element(), "pressed", true);
}

void WebButton::Release() {
  pressedKey_ = 0;
  dom::SetClass(Element(), "pressed", false);
}

}  // namespace ws::web
