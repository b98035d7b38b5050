#include "components/widgetset/web/WebMessageDialog.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

#include "components/widgetset/LineBreaks.h"
#include "components/widgetset/MessageDialogRules.h"
#include "components/widgetset/web/Keys.h"
#include "components/widgetset/web/WebNative.h"
#include "components/widgetset/web/WebWidgetSet.h"

namespace ws::web {

using emscripten::val;

namespace {

// The name screen readers give the error icon.
constexpr std::string_view kIconName = "Error";

constexpr int kCopyKey = 'C';

val CreateElement(const char* tagName) {
  return val::global("document").call<val>("createElement", std::string(tagName));
}

void SetAttribute(const val& element, const char* name, std::string_view value) {
  element.call<void>("setAttribute", std::string(name), ToJs(value));
}

// Writes `caption` into `button`, with the character after "&" underlined
// and made the button's access key.
void SetCaption(val button, std::string_view caption) {
  const std::size_t mark = caption.find('&');
  if (mark == std::string_view::npos || mark + 1 == caption.size()) {
    button.set("textContent", ToJs(caption));
    return;
  }
  val key = CreateElement("u");
  key.set("textContent", ToJs(caption.substr(mark + 1, 1)));
  button.call<void>("append", ToJs(caption.substr(0, mark)), key, ToJs(caption.substr(mark + 2)));
  button.set("accessKey", ToJs(caption.substr(mark + 1, 1)).call<val>("toLowerCase"));
}

// The system's error icon: a red disc with a white cross, drawn in SVG.
val CreateErrorIcon() {
  val document = val::global("document");
  const std::string svg = "http://www.w3.org/2000/svg";
  const auto create = [&](const char* tagName) {
    return document.call<val>("createElementNS", svg, std::string(tagName));
  };
  val icon = create("svg");
  SetAttribute(icon, "id", "MessageDialogIcon");
  SetAttribute(icon, "class", "message-dialog-icon");
  SetAttribute(icon, "viewBox", "0 0 32 32");
  SetAttribute(icon, "width", "32");
  SetAttribute(icon, "height", "32");
  SetAttribute(icon, "role", "img");
  SetAttribute(icon, "aria-label", kIconName);
  val disc = create("circle");
  SetAttribute(disc, "cx", "16");
  SetAttribute(disc, "cy", "16");
  SetAttribute(disc, "r", "15");
  SetAttribute(disc, "fill", "#d32f2f");
  val cross = create("path");
  SetAttribute(cross, "d", "M10.5 10.5 21.5 21.5M21.5 10.5 10.5 21.5");
  SetAttribute(cross, "stroke", "#fff");
  SetAttribute(cross, "stroke-width", "3.5");
  SetAttribute(cross, "stroke-linecap", "round");
  icon.call<void>("append", disc, cross);
  return icon;
}

// The text area: line breaks shown, scrolling beyond its share of the page.
val CreateTextArea(std::string_view text) {
  val area = CreateElement("div");
  area.set("id", "MessageDialogText");
  area.set("className", "message-dialog-text");
  area.set("textContent", ToJs(text));
  val style = area["style"];
  style.set("whiteSpace", "pre-wrap");
  style.set("overflowWrap", "anywhere");
  if (IsHugeMessage(text)) style.set("wordBreak", "break-all");
  style.set("overflow", "auto");
  style.set("minWidth", std::to_string(kMinMessageTextWidth) + "px");
  style.set("maxWidth", std::to_string(kMessageTextScreenPercent) + "vw");
  style.set("maxHeight", std::to_string(kMessageTextScreenPercent) + "vh");
  return area;
}

// The clipboard may refuse (a page without the focus, say): then nothing
// is copied. (JavaScript inside EM_JS: see PageEvents.cpp.)
// clang-format off
EM_JS(void, CopyToClipboard, (const char* utf8), {
  if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(utf8)).catch(() => {});
});
// clang-format on

}  // namespace

WebMessageDialog::WebMessageDialog(WebWidgetSet& widgetSet, std::string_view text, std::string_view caption,
                                   MessageBoxFlags flags)
    : widgetSet_(widgetSet),
      text_(WithLineBreaks(text, "\n")),
      dialog_(widgetSet.Targets(), "dialog", *this),
      ok_(widgetSet.Targets(), "button", *this) {
  if (HasFlag(flags, MessageBoxFlags::OkCancel)) cancel_.emplace(widgetSet.Targets(), "button", *this);
  CreateContent(caption, flags);
}

WebMessageDialog::~WebMessageDialog() = default;

void WebMessageDialog::CreateContent(std::string_view caption, MessageBoxFlags flags) {
  val dialog = dialog_.Get();
  dialog.set("id", "MessageDialog");
  dialog.set("className", "message-dialog");
  // Focused by a click on its background, so that Enter there still
  // chooses the default button.
  dialog.set("tabIndex", -1);
  SetAttribute(dialog, "role", "alertdialog");
  SetAttribute(dialog, "aria-labelledby", "MessageDialogTitle");
  dialog_.TakeKeys({kEnterKey, kCopyKey});

  val title = CreateElement("h2");
  title.set("id", "MessageDialogTitle");
  title.set("className", "message-dialog-title");
  title.set("textContent", ToJs(MessageDialogTitle(caption)));

  val content = CreateElement("div");
  content.set("className", "message-dialog-content");
  if (HasFlag(flags, MessageBoxFlags::IconError)) content.call<void>("append", CreateErrorIcon());
  content.call<void>("append", CreateTextArea(text_));
  const std::string spokenText = AccessibleTextOf(text_);
  if (spokenText == text_) {
    SetAttribute(dialog, "aria-describedby", "MessageDialogText");
  } else {
    // A huge text is described by its beginning, in an element of its own
    // that only screen readers meet.
    val spoken = CreateElement("div");
    spoken.set("id", "MessageDialogSpokenText");
    spoken.set("hidden", true);
    spoken.set("textContent", ToJs(spokenText));
    content.call<void>("append", spoken);
    SetAttribute(dialog, "aria-describedby", "MessageDialogSpokenText");
  }

  val buttons = CreateElement("div");
  buttons.set("className", "message-dialog-buttons");
  val ok = ok_.Get();
  ok.set("id", "MessageDialogOk");
  ok.set("type", "button");
  SetCaption(ok, kOkCaption);
  ok_.TakeKeys({kTabKey, kCopyKey});
  buttons.call<void>("append", ok);
  if (cancel_) {
    val cancel = cancel_->Get();
    cancel.set("id", "MessageDialogCancel");
    cancel.set("type", "button");
    SetCaption(cancel, kCancelCaption);
    cancel_->TakeKeys({kTabKey, kCopyKey});
    buttons.call<void>("append", cancel);
  }
  dialog.call<void>("append", title, content, buttons);
}

ModalResult WebMessageDialog::Ask() {
  val dialog = dialog_.Get();
  val::global("document")["body"].call<void>("append", dialog);
  dialog.call<void>("showModal");
  ok_.Get().call<void>("focus");
  while (!answer_) widgetSet_.HandleNextPageEvent();
  if (dialog["open"].as<bool>()) dialog.call<void>("close");
  return *answer_;
}

void WebMessageDialog::HandlePageEvent(const PageEvent& event) {
  if (answer_) return;
  const bool onOk = event.Target == ok_.Handle();
  const bool onCancel = cancel_ && event.Target == cancel_->Handle();
  switch (event.Kind) {
    case PageEventKind::Click:
      if (onOk) answer_ = ModalResult::Ok;
      if (onCancel) answer_ = ModalResult::Cancel;
      break;
    case PageEventKind::Close:
      answer_ = ModalResult::Cancel;
      break;
    case PageEventKind::KeyDown:
      if (event.Key == kCopyKey && (event.Flags & ~kRepeat) == kControlKey) {
        CopyText();
      } else if (onOk || onCancel) {
        HandleButtonKey(event);
      } else if (event.Key == kEnterKey && !event.HasModifier()) {
        answer_ = ModalResult::Ok;
      }
      break;
    default:
      break;
  }
}

void WebMessageDialog::HandleButtonKey(const PageEvent& event) {
  if (!FocusMove(event, FocusKeys::Tab)) return;
  // With two buttons either direction reaches the other one.
  const PageElement& next = cancel_ && event.Target == ok_.Handle() ? *cancel_ : ok_;
  next.Get().call<void>("focus");
}

void WebMessageDialog::CopyText() const { CopyToClipboard(text_.c_str()); }

}  // namespace ws::web
