#pragma once

#include <memory>
#include <string_view>

#include "components/widgetset/ControlEvents.h"
#include "components/widgetset/WidgetSet.h"

namespace ws {

// The events of controls that no test listens to.
class NoEvents final : public ControlEvents {};

// A form made by `widgetSet` as the component library makes one, for tests
// that work on the widget set alone.
inline std::unique_ptr<NativeForm> MakeForm(WidgetSet& widgetSet, ControlEvents& events, std::string_view className,
                                            const Rect& bounds = {}, std::string_view text = {}) {
  ControlState state;
  state.Kind = ControlKind::Form;
  state.Text = text;
  state.Bounds = bounds;
  state.ClassName = className;
  std::unique_ptr<NativeControl> made = widgetSet.CreateControl(state, events);
  auto* form = dynamic_cast<NativeForm*>(made.get());
  if (form == nullptr) throw EWidgetSetError("a form was made as another kind of control");
  made.release();
  return std::unique_ptr<NativeForm>(form);
}

// A control of `kind` on `parent`, at `bounds` with `text`.
inline std::unique_ptr<NativeControl> MakeControl(WidgetSet& widgetSet, ControlKind kind, NativeControl& parent,
                                                  ControlEvents& events, const Rect& bounds = {},
                                                  std::string_view text = {}) {
  ControlState state;
  state.Kind = kind;
  state.Text = text;
  state.Bounds = bounds;
  state.Parent = &parent;
  return widgetSet.CreateControl(state, events);
}

}  // namespace ws
