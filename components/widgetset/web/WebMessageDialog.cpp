#include "components/widgetset/web/WebMessageDialog.h"

#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "components/widgetset/LineBreaks.h"
#include "components/widgetset/MessageDialogRules.h"
#include "components/widgetset/web/Keys.h"
#include "components/widgetset/web/WebNative.h"
#include "components/widgetset/web/WebWidgetSet.h"

namespace ws::web {

namespace {

constexpr int kCopyKey = 'C';

// Writes `caption` into `button`, with the character after "&" underlined
// and made the button's access key.
void SetCaption(dom::Handle button, std::string_view caption) {
  const std::size_t mark = caption.find('&');
  if (mark == std::string_view::npos || mark + 1 == caption.size()) {
    dom::Set(button, "textContent", caption);
    return;
  }
  const std::string_view key = caption.substr(mark + 1, 1);
  dom::AppendText(button, caption.substr(0, mark));
  const dom::Handle underlined = dom::Create("u");
  dom::Set(underlined, "textContent", key);
  dom::Append(button, underlined);
  dom::AppendText(button, caption.substr(mark + 2));
  dom::Set(button, "accessKey", std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])))));
}

void SetAttributes(dom::Handle element, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  for (const auto& [name, value] : values) dom::SetAttribute(element, name, value);
}

// Screen readers get the dialog's title and text once, as its name and
// description; the elements that show them stay out of their reading, or
// a reader that reads a new alert's content (Orca in Chromium) speaks
// them again. The error icon says no more than the dialog's alert role.
void HideFromScreenReaders(dom::Handle element) { dom::SetAttribute(element, "aria-hidden", "true"); }

// The system's error icon: a red disc with a white cross, drawn in SVG.
dom::Handle CreateErrorIcon() {
  const dom::Handle icon = dom::CreateSvg("svg");
  SetAttributes(icon, {{"id", "MessageDialogIcon"},
                       {"class", "message-dialog-icon"},
                       {"viewBox", "0 0 32 32"},
                       {"width", "32"},
                       {"height", "32"}});
  HideFromScreenReaders(icon);
  const dom::Handle disc = dom::CreateSvg("circle");
  SetAttributes(disc, {{"cx", "16"}, {"cy", "16"}, {"r", "15"}, {"fill", "#d32f2f"}});
  const dom::Handle cross = dom::CreateSvg("path");
  SetAttributes(cross, {{"d", "M10.5 10.5 21.5 21.5M21.5 10.5 10.5 21.5"},
                        {"stroke", "#fff"},
                        {"stroke-width", "3.5"},
                        {"stroke-linecap", "round"}});
  dom::Append(icon, disc);
  dom::Append(icon, cross);
  return icon;
}

// A new element with its id and class.
dom::Handle CreatePart(std::string_view tagName, std::string_view id, std::string_view className) {
  const dom::Handle element = dom::Create(tagName);
  if (!id.empty()) dom::Set(element, "id", id);
  if (!className.empty()) dom::Set(element, "className", className);
  return element;
}

// The text area: line breaks shown, scrolling beyond its share of the page.
dom::Handle CreateTextArea(std::string_view text) {
  const dom::Handle area = CreatePart("div", "MessageDialogText", "message-dialog-text");
  dom::Set(area, "textContent", text);
  HideFromScreenReaders(area);
  dom::SetStyle(area, "whiteSpace", "pre-wrap");
  dom::SetStyle(area, "overflowWrap", "anywhere");
  if (IsHugeMessage(text)) dom::SetStyle(area, "wordBreak", "break-all");
  dom::SetStyle(area, "overflow", "auto");
  dom::SetStyle(area, "minWidth", std::to_string(kMinMessageTextWidth) + "px");
  dom::SetStyle(area, "maxWidth", std::to_string(kMessageTextScreenPercent) + "vw");
  dom::SetStyle(area, "maxHeight", std::to_string(kMessageTextScreenPercent) + "vh");
  return area;
}

// One of the dialog's buttons.
void SetUpButton(const PageElement& button, std::string_view id, std::string_view caption) {
  dom::Set(button.Handle(), "id", id);
  dom::Set(button.Handle(), "type", "button");
  SetCaption(button.Handle(), caption);
  button.TakeKeys({kTabKey, kCopyKey});
}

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

// Also when the modal loop ends by an exception: the page takes input again.
WebMessageDialog::~WebMessageDialog() { dom::CloseModal(dialog_.Handle()); }

void WebMessageDialog::CreateContent(std::string_view caption, MessageBoxFlags flags) {
  const dom::Handle dialog = dialog_.Handle();
  dom::Set(dialog, "id", "MessageDialog");
  dom::Set(dialog, "className", "message-dialog");
  // Focused by a click on its background, so that Enter there still
  // chooses the default button.
  dom::SetNumber(dialog, "tabIndex", -1);
  SetAttributes(dialog, {{"role", "alertdialog"}, {"aria-labelledby", "MessageDialogTitle"}});
  dialog_.TakeKeys({kEnterKey, kCopyKey});

  const dom::Handle title = CreatePart("h2", "MessageDialogTitle", "message-dialog-title");
  dom::Set(title, "textContent", MessageDialogTitle(caption));
  HideFromScreenReaders(title);

  const dom::Handle content = CreatePart("div", "", "message-dialog-content");
  if (HasFlag(flags, MessageBoxFlags::IconError)) dom::Append(content, CreateErrorIcon());
  dom::Append(content, CreateTextArea(text_));
  const std::string spokenText = AccessibleTextOf(text_);
  if (spokenText == text_) {
    dom::SetAttribute(dialog, "aria-describedby", "MessageDialogText");
  } else {
    // A huge text is described by its beginning, in an element of its own
    // that only screen readers meet.
    const dom::Handle spoken = CreatePart("div", "MessageDialogSpokenText", "");
    dom::SetNumber(spoken, "hidden", 1);
    dom::Set(spoken, "textContent", spokenText);
    dom::Append(content, spoken);
    dom::SetAttribute(dialog, "aria-describedby", "MessageDialogSpokenText");
  }

  const dom::Handle buttons = CreatePart("div", "", "message-dialog-buttons");
  SetUpButton(ok_, "MessageDialogOk", kOkCaption);
  dom::Append(buttons, ok_.Handle());
  if (cancel_) {
    SetUpButton(*cancel_, "MessageDialogCancel", kCancelCaption);
    dom::Append(buttons, cancel_->Handle());
  }
  dom::Append(dialog, title);
  dom::Append(dialog, content);
  dom::Append(dialog, buttons);
}

ModalResult WebMessageDialog::Ask() {
  const dom::Handle dialog = dialog_.Handle();
  dom::Append(dom::kBody, dialog);
  dom::ShowModal(dialog, ok_.Handle());
  while (!answer_) widgetSet_.HandleNextPageEvent();
  dom::CloseModal(dialog);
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
  dom::Call(next.Handle(), "focus");
}

void WebMessageDialog::CopyText() const { dom::CopyToClipboard(text_); }

}  // namespace ws::web
