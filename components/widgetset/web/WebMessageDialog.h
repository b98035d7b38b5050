#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "components/widgetset/WidgetSet.h"
#include "components/widgetset/web/PageElement.h"

namespace ws::web {

class WebWidgetSet;

// A modal message dialog: a <dialog> shown over the page, titled, with an
// optional error icon, the text, and the buttons "&OK" (the default, with
// the focus and its access key) and, with OkCancel, "Cancel". Escape and
// closing answer Cancel; Tab goes round the buttons; Ctrl+C copies the
// whole text. Screen readers meet an alert dialog named by its title and
// described by its text, shortened only when the text is huge, once the
// page behind it has left their view (dom::ShowModal); the elements that
// show the title, the icon and the text are hidden from them. The text is
// set as text, never read as markup, and scrolls when it is larger than
// the page allows, so the buttons always stay in view.
class WebMessageDialog final : public PageEventHandler {
 public:
  // Each line break of `text` (CR LF, LF CR, CR or LF) shows as one.
  WebMessageDialog(WebWidgetSet& widgetSet, std::string_view text, std::string_view caption, MessageBoxFlags flags);
  ~WebMessageDialog();
  WebMessageDialog(const WebMessageDialog&) = delete;
  WebMessageDialog& operator=(const WebMessageDialog&) = delete;

  // Opens the dialog and runs its modal loop, which delivers every page
  // event as the message loop does, until the dialog is answered.
  ModalResult Ask();

  void HandlePageEvent(const PageEvent& event) override;

 private:
  void CreateContent(std::string_view caption, MessageBoxFlags flags);
  void HandleButtonKey(const PageEvent& event);
  void CopyText() const;

  WebWidgetSet& widgetSet_;
  std::string text_;
  PageElement dialog_;
  PageElement ok_;
  std::optional<PageElement> cancel_;
  std::optional<ModalResult> answer_;
};

}  // namespace ws::web
