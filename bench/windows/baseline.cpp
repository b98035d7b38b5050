// The smallest plain Win32 program that looks like the triangle window: the
// same title, client area and nine native controls at the same places, with
// the default GUI font and 16-pixel labels, built by the same toolchain and
// with the same icon and manifest. Like the program, it loads the common
// controls in the version the manifest asks for and gives its window a large
// and a small icon. It has no component library, no stored form and no
// error report, so that the benchmark can tell what they cost.
#include <windows.h>

#include <commctrl.h>

namespace {

struct Control {
  const wchar_t* window_class;
  const wchar_t* text;
  int left, top, width, height;
  DWORD style;
};

constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;

constexpr Control kControls[] = {
    {L"Edit", L"", 48, 40, 88, 23, kEdit},
    {L"Edit", L"", 48, 72, 88, 23, kEdit},
    {L"Edit", L"", 49, 104, 87, 23, kEdit},
    {L"Button", L"Обчислити периметр", 72, 192, 144, 39, WS_TABSTOP | BS_PUSHBUTTON},
    {L"Static", L"АВ", 16, 42, 19, 21, kLabel},
    {L"Static", L"ВС", 16, 72, 19, 21, kLabel},
    {L"Static", L"АС", 16, 104, 20, 21, kLabel},
    {L"Static", L"Р=", 19, 148, 20, 21, kLabel},
    {L"Static", L"", 49, 148, 1, 1, kLabel},
};
constexpr int kFirstLabel = 4;
constexpr int kFirstId = 100;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

void CreateControls(HWND window, HINSTANCE instance, HFONT label_font) {
  const auto gui_font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  int id = kFirstId;
  for (const Control& control : kControls) {
    HWND child =
        CreateWindowExW(control.window_class[0] == L'E' ? WS_EX_CLIENTEDGE : 0, control.window_class, control.text,
                        WS_CHILD | WS_VISIBLE | control.style, control.left, control.top, control.width, control.height,
                        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    const bool label = id - kFirstId >= kFirstLabel;
    SendMessageW(child, WM_SETFONT, label ? reinterpret_cast<WPARAM>(label_font) : gui_font, 0);
    ++id;
  }
}

HICON LoadMainIcon(HINSTANCE instance, int size_metric) {
  const int size = GetSystemMetrics(size_metric);
  return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

HWND CreateMainWindow(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = WindowProcedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadMainIcon(instance, SM_CXICON);
  window_class.hIconSm = LoadMainIcon(instance, SM_CXSMICON);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = L"Baseline";
  RegisterClassExW(&window_class);

  constexpr DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame{918, 213, 918 + 263, 213 + 258};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  return CreateWindowExW(0, L"Baseline", L"Периметр трикутника", style, frame.left, frame.top, frame.right - frame.left,
                         frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX common_controls{sizeof common_controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common_controls);
  LOGFONTW face{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
  face.lfHeight = -16;
  HFONT label_font = CreateFontIndirectW(&face);

  HWND window = CreateMainWindow(instance);
  CreateControls(window, instance, label_font);
  ShowWindow(window, show);
  SetFocus(GetDlgItem(window, kFirstId));

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(label_font);
  return static_cast<int>(message.wParam);
}
