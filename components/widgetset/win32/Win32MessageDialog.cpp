#include "components/widgetset/win32/Win32MessageDialog.h"

#include <algorithm>
#include <cstring>

#include "components/platform/win32/Handles.h"
#include "components/platform/win32/Utf16.h"
#include "components/widgetset/MessageDialogRules.h"
#include "components/widgetset/win32/DialogText.h"
#include "components/widgetset/win32/Keys.h"
#include "components/widgetset/win32/MeasuringContext.h"
#include "components/widgetset/win32/Win32Native.h"

namespace ws::win32 {

using platform::win32::SelectedObject;
using platform::win32::ToUtf16;
using platform::win32::UniquePen;

namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
constexpr int kGlyph = 10;
constexpr int kTextId = 3;

// A dialog template with no controls: the controls are made in code, and
// the size is set in pixels once the text is measured.
struct alignas(DWORD) EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

RECT WorkArea() {
  RECT area{0, 0, 800, 600};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// The size `text` takes in the window's font, wrapped at `limit`'s width,
// measured on its first kMeasuredTextLength characters: a huge text takes
// the whole height the limit allows.
Size MeasureText(HWND window, std::wstring_view text, Size limit) {
  const MeasuringContext context(window);
  const std::wstring_view measured = text.substr(0, kMeasuredTextLength);
  RECT bounds{0, 0, limit.Width, 0};
  DrawTextW(context.Handle(), measured.data(), static_cast<int>(measured.size()), &bounds,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  return {bounds.right, IsHugeMessage(text.size()) ? limit.Height : bounds.bottom};
}

// `text` with its terminating null in movable global memory, as the
// clipboard takes it; null when the memory cannot be had.
HGLOBAL GlobalCopy(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return nullptr;
  void* const target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return nullptr;
  }
  std::memcpy(target, text.c_str(), bytes);
  GlobalUnlock(memory);
  return memory;
}

// The small pictures of the buttons: a tick for OK, a cross for Cancel.
void DrawGlyph(HDC context, POINT at, bool tick) {
  const UniquePen pen(CreatePen(PS_SOLID, 2, tick ? RGB(0, 128, 0) : RGB(192, 0, 0)));
  const SelectedObject selected(context, pen.get());
  if (tick) {
    const POINT line[] = {{at.x, at.y + kGlyph / 2}, {at.x + kGlyph / 3, at.y + kGlyph - 1}, {at.x + kGlyph, at.y}};
    Polyline(context, line, 3);
  } else {
    const POINT down[] = {{at.x, at.y}, {at.x + kGlyph, at.y + kGlyph}};
    const POINT up[] = {{at.x, at.y + kGlyph}, {at.x + kGlyph, at.y}};
    Polyline(context, down, 2);
    Polyline(context, up, 2);
  }
}

// The picture and the caption, centred together; pressed, they move down
// and right by a pixel.
void DrawContent(HDC context, RECT bounds, const std::wstring& caption, bool pressed, bool tick) {
  RECT measured{};
  DrawTextW(context, caption.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  const int gap = 6;
  const int contentWidth = kGlyph + gap + measured.right;
  const int left = (bounds.left + bounds.right - contentWidth) / 2 + (pressed ? 1 : 0);
  const int middle = (bounds.top + bounds.bottom) / 2 + (pressed ? 1 : 0);
  DrawGlyph(context, {left, middle - kGlyph / 2}, tick);
  RECT text{left + kGlyph + gap, bounds.top, bounds.right, bounds.bottom};
  SetBkMode(context, TRANSPARENT);
  SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
  DrawTextW(context, caption.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void DrawButton(const DRAWITEMSTRUCT& item, bool isDefault) {
  RECT bounds = item.rcItem;
  const HDC context = item.hDC;
  if (isDefault) {
    FrameRect(context, &bounds, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&bounds, -1, -1);
  }
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  DrawFrameControl(context, &bounds, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  {
    const SelectedObject font(context, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    DrawContent(context, bounds, WindowTextUtf16(item.hwndItem), pressed, GetDlgCtrlID(item.hwndItem) == IDOK);
  }
  if ((item.itemState & ODS_FOCUS) != 0) {
    InflateRect(&bounds, -4, -4);
    DrawFocusRect(context, &bounds);
  }
}

HWND CreateChild(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, RECT bounds,
                 HFONT font) {
  const HWND child =
      CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, bounds.left, bounds.top,
                      bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

}  // namespace

Win32MessageDialog::Win32MessageDialog(Win32WidgetSet& widgetSet, std::string_view text, std::string_view caption,
                                       MessageBoxFlags flags, HFONT font)
    : Win32Window(widgetSet),
      text_(DialogText(text)),
      title_(ToUtf16(MessageDialogTitle(caption))),
      flags_(flags),
      font_(font) {}

ModalResult Win32MessageDialog::Ask(HWND owner) {
  EmptyDialogTemplate dialogTemplate{};
  dialogTemplate.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  dialogTemplate.header.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  AdoptWindow(CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.header, owner,
                                         &Win32Window::DialogProcedure,
                                         reinterpret_cast<LPARAM>(static_cast<Win32Window*>(this))));
  const HWND dialog = Handle();
  if (!answered_) {
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
  }
  MSG message{};
  while (!answered_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // The application is quitting: pass the request on to its own loop.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got < 0) break;
    if (IsCopyKey(message)) {
      CopyText();
      continue;
    }
    if (IsDialogMessageW(dialog, &message) == FALSE) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (error_) std::rethrow_exception(error_);
  return answer_;
}

LRESULT Win32MessageDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CreateControls();
      // The focus is set: the system gives it to no control.
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        Answer(ModalResult::Cancel);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        // Enter on a focused Cancel arrives as the default button's
        // command: the focused button is the one Enter presses.
        Answer(GetFocus() == cancelButton_ && cancelButton_ != nullptr ? ModalResult::Cancel : ModalResult::Ok);
        return TRUE;
      }
      break;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      DrawButton(item, item.CtlID == IDOK);
      return TRUE;
    }
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

void Win32MessageDialog::HandleEscapedError() noexcept {
  if (!error_) error_ = std::current_exception();
  Answer(ModalResult::Cancel);
}

void Win32MessageDialog::CreateControls() {
  const HFONT font = font_;
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  const RECT area = WorkArea();
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  int left = kMargin;
  if (HasFlag(flags_, MessageBoxFlags::IconError)) {
    const int iconSize = GetSystemMetrics(SM_CXICON);
    const HWND icon = CreateChild(Handle(), L"STATIC", nullptr, SS_ICON, -1,
                                  {kMargin, kMargin, kMargin + iconSize, kMargin + iconSize}, font);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    left += iconSize + kMargin;
  }
  const HWND text = CreateChild(Handle(), L"STATIC", text_.c_str(), SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kTextId,
                                {left, kMargin, left + 1, kMargin + 1}, font);
  const Size limit = MessageTextLimit({areaWidth, areaHeight});
  const Size extent = MessageTextSize(MeasureText(text, text_, limit), limit);
  MoveWindow(text, left, kMargin, extent.Width, extent.Height, FALSE);

  const bool withCancel = HasFlag(flags_, MessageBoxFlags::OkCancel);
  const int buttonsWidth = withCancel ? 2 * kButtonWidth + kMargin / 2 : kButtonWidth;
  const int clientWidth = std::max(left + extent.Width, buttonsWidth) + kMargin;
  const int buttonsTop = kMargin + std::max(extent.Height, GetSystemMetrics(SM_CYICON)) + kMargin;
  const int clientHeight = buttonsTop + kButtonHeight + kMargin;
  int buttonLeft = clientWidth - kMargin - buttonsWidth;
  const HWND ok =
      CreateChild(Handle(), L"BUTTON", ToUtf16(kOkCaption).c_str(), WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, IDOK,
                  {buttonLeft, buttonsTop, buttonLeft + kButtonWidth, buttonsTop + kButtonHeight}, font);
  if (withCancel) {
    buttonLeft += kButtonWidth + kMargin / 2;
    cancelButton_ =
        CreateChild(Handle(), L"BUTTON", ToUtf16(kCancelCaption).c_str(), WS_TABSTOP | BS_OWNERDRAW, IDCANCEL,
                    {buttonLeft, buttonsTop, buttonLeft + kButtonWidth, buttonsTop + kButtonHeight}, font);
  }

  // A fixed size, in the middle of the screen's work area.
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  SetWindowPos(Handle(), HWND_TOP, area.left + (areaWidth - width) / 2, area.top + (areaHeight - height) / 2, width,
               height, SWP_NOACTIVATE);
  SetWindowTextW(Handle(), title_.c_str());
  SetFocus(ok);
}

void Win32MessageDialog::Answer(ModalResult answer) {
  answer_ = answer;
  answered_ = true;
}

bool Win32MessageDialog::IsCopyKey(const MSG& message) const {
  return message.message == WM_KEYDOWN && message.wParam == 'C' && IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU) &&
         (message.hwnd == Handle() || IsChild(Handle(), message.hwnd));
}

void Win32MessageDialog::CopyText() const {
  if (OpenClipboard(Handle()) == FALSE) return;
  EmptyClipboard();
  // The clipboard owns the memory from here on; if it refuses, it is ours
  // to free.
  if (const HGLOBAL memory = GlobalCopy(text_);
      memory != nullptr && SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    GlobalFree(memory);
  }
  CloseClipboard();
}

}  // namespace ws::win32
