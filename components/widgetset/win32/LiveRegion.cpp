#include "components/widgetset/win32/LiveRegion.h"

#include <initguid.h>  // defines, in this file only, the identifiers oleacc.h declares
#include <objbase.h>
#include <oleacc.h>

namespace ws::win32 {

namespace {

// Windows 8's event and UI Automation's property, which the headers for the
// oldest system the program runs on leave out; older systems ignore both.
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED
// LiveSetting_Property_GUID
constexpr GUID kLiveSettingProperty = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;  // LiveSetting's Polite

using CoInitializeExFunction = HRESULT(WINAPI*)(void*, DWORD);
using CoUninitializeFunction = void(WINAPI*)();
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);

template <class Function>
Function Find(HMODULE library, const char* name) {
  return library == nullptr ? nullptr
                            : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

LiveRegion::LiveRegion(HWND control) : control_(control), ole32_(LoadLibraryW(L"ole32.dll")) { Mark(); }

void LiveRegion::Mark() {
  const auto initialize = Find<CoInitializeExFunction>(ole32_.get(), "CoInitializeEx");
  const auto create = Find<CoCreateInstanceFunction>(ole32_.get(), "CoCreateInstance");
  if (initialize == nullptr || create == nullptr) return;
  // The window's thread may have started COM already; each start that
  // succeeds is ended once.
  comStarted_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  IAccPropServices* services = nullptr;
  if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                    reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return;
  }
  services_.reset(services);
  VARIANT polite{};
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  marked_ = SUCCEEDED(services_->SetHwndProp(control_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                             kLiveSettingProperty, polite));
}

LiveRegion::~LiveRegion() {
  if (marked_) {
    MSAAPROPID property = kLiveSettingProperty;
    services_->ClearHwndProps(control_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
  }
  services_.reset();
  if (comStarted_) {
    if (const auto uninitialize = Find<CoUninitializeFunction>(ole32_.get(), "CoUninitialize")) uninitialize();
  }
}

void LiveRegion::Announce() const {
  NotifyWinEvent(kLiveRegionChanged, control_, static_cast<LONG>(OBJID_CLIENT), CHILDID_SELF);
}

}  // namespace ws::win32
