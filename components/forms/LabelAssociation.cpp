#include "components/forms/LabelAssociation.h"

#include "components/controls/TLabel.h"
#include "components/controls/TWinControl.h"

namespace {

bool OverlapVertically(const ws::Rect& a, const ws::Rect& b) {
  return a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

}  // namespace

TWinControl* FindCaptionedControl(const TLabel& label, const TWinControl& parent) {
  const ws::Rect& labelBounds = label.BoundsRect();
  const int labelRight = labelBounds.Left + labelBounds.Width;
  TWinControl* nearest = nullptr;
  for (TWinControl* candidate : parent.TabList()) {
    const ws::Rect& bounds = candidate->BoundsRect();
    if (bounds.Left < labelRight || !OverlapVertically(labelBounds, bounds)) continue;
    if (nearest == nullptr || bounds.Left < nearest->Left()) nearest = candidate;
  }
  return nearest;
}
