#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "components/classes/TComponent.h"
#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/NativeControl.h"
#include "components/widgetset/WidgetSet.h"

class TWinControl;

// A component with a place on a form: bounds in its parent's client area, a
// caption, and a font. Its native counterpart exists from CreateHandle on;
// until then the properties are only recorded, so a stored description can
// be read without a windowing system.
class TControl : public TComponent, protected ws::ControlEvents {
 public:
  static const TClassInfo Class;
  const TClassInfo& ClassType() const override { return Class; }

  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Places the control on `parent`. A native control it had goes with the
  // old parent; CreateHandle makes a new one.
  void SetParent(TWinControl* parent);

  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width; }
  int Height() const { return bounds_.Height; }
  const ws::Rect& BoundsRect() const { return bounds_; }
  void SetLeft(std::int32_t left);
  void SetTop(std::int32_t top);
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  void SetBounds(const ws::Rect& bounds);

  // The text the control shows: a label's or button's caption, an edit
  // box's contents, a form's title. Read from the native control once it
  // exists, since the user may have changed it.
  std::string Caption() const;
  void SetCaption(std::string_view caption);

  // The height of the control's own font: negative, a character height in
  // pixels; positive, a cell height. None while it uses the default font.
  std::optional<int> FontHeight() const { return fontHeight_; }
  void SetFontHeight(std::int32_t height);
  // Whether the control takes its parent's font and colour. Controls are
  // drawn in the windowing system's defaults here, so these are recorded
  // only.
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value) { parentFont_ = value; }
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value) { parentColor_ = value; }

  // Creates the native control from the recorded properties, in one call
  // of the widget set; the setters change it from then on.
  virtual void CreateHandle(ws::WidgetSet& widgetSet);
  ws::NativeControl* Native() const { return native_.get(); }

  // Whether Tab can move the focus here.
  virtual bool CanFocus() const { return false; }

 protected:
  TControl() = default;

  // What the native control is made from: RecordedState with what the
  // concrete class adds.
  virtual ws::ControlState InitialState() const = 0;
  // The recorded properties as a native control of `kind` starts with; a
  // control other than a form is placed on its parent's native control.
  ws::ControlState RecordedState(ws::ControlKind kind) const;
  // Fits the size to the content after a change of text or font, for
  // controls that size themselves; at creation the widget set does it.
  virtual void AdjustSize() {}

 private:
  TWinControl* parent_ = nullptr;
  ws::Rect bounds_;
  std::string caption_;
  std::optional<int> fontHeight_;
  bool parentFont_ = true;
  bool parentColor_ = true;
  std::unique_ptr<ws::NativeControl> native_;
};
