#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "components/controls/TWinControl.h"

class FormHost;

// A top-level window. Its bounds are those of its client area on the
// screen; the frame and title bar lie outside them.
class TCustomForm : public TWinControl {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  void SetClientWidth(std::int32_t width) { SetWidth(width); }
  void SetClientHeight(std::int32_t height) { SetHeight(height); }
  // The version of the library that wrote the form's description; it changes
  // nothing.
  void SetLibVersion(std::string_view version) { libVersion_ = version; }

  // Reads the stored descriptions of the form's classes onto it, base-most
  // first, from just below TForm down to the form's own class. Raises
  // EResNotFound when none has one and `requireDescription` is set.
  void ReadStoredDescriptions(bool requireDescription);

  // The application that adopted the form. It owns the form, so it outlives
  // it.
  void SetHost(FormHost& host) { host_ = &host; }

  void CreateHandle(ws::WidgetSet& widgetSet) override;
  // Shows the window, activates it and focuses the first control in Tab
  // order.
  void Show();
  // Runs the close procedure: closing the main form ends the application.
  // A form that no application adopted only closes.
  void Close();

  void Loaded() override;

 protected:
  TCustomForm() = default;

  ws::ControlState InitialState() const override;
  void CloseRequested() override { Close(); }

 private:
  ws::NativeForm& NativeForm() const;
  // The one step after the natives of the form and its children exist: the
  // Tab order and the labels' controls.
  void LinkControls() const;

  std::string libVersion_;
  FormHost* host_ = nullptr;
};

// The form class that applications derive their forms from.
class TForm : public TCustomForm {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  TForm() = default;
};
