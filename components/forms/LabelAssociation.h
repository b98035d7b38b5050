#pragma once

class TLabel;
class TWinControl;

// The control a label captions, for a label that names none: the nearest
// focusable sibling to the label's right whose vertical extent overlaps the
// label's. Null when there is none. Screen readers then read the label's
// text as that control's name.
TWinControl* FindCaptionedControl(const TLabel& label, const TWinControl& parent);
