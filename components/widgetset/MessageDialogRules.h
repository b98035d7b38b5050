#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/widgetset/Geometry.h"

// What every widget set's message dialog (WidgetSet::MessageBox) shows and
// how large it may grow, whatever toolkit draws it. Each widget set keeps
// only the drawing.
//
// Lengths of text count UTF-16 code units, as Qt's strings, Windows' wide
// strings and the browser's strings all count them, except where a rule
// says otherwise. Sizes are in the toolkit's pixels.
namespace ws {

// The dialog's title: `caption`, or "Error" when that is empty.
std::string_view MessageDialogTitle(std::string_view caption);

// The buttons' captions; the character after "&" is the access key. "&OK"
// is the default button and answers Ok. "Cancel" shows with OkCancel only
// and answers Cancel, as Esc and closing the dialog do.
inline constexpr std::string_view kOkCaption = "&OK";
inline constexpr std::string_view kCancelCaption = "Cancel";

// The text is never narrower than this, so that a short message does not
// squeeze the dialog narrower than its buttons.
inline constexpr int kMinMessageTextWidth = 240;
// The share of the screen, in per cent of each side, that the text may
// take: the rest leaves room for the icon, the buttons and the frame, so
// that the buttons of a huge message still show.
inline constexpr int kMessageTextScreenPercent = 60;

// The most room the text may take on a screen whose free area (without
// panels, docks and the task bar) is `screen`: kMessageTextScreenPercent of
// each side, but at least kMinMessageTextWidth wide.
Size MessageTextLimit(Size screen);

// The size of the text that needs `wanted` to show whole: within `limit`
// (a MessageTextLimit), and at least kMinMessageTextWidth wide. What does
// not fit scrolls or is cut.
Size MessageTextSize(Size wanted, Size limit);

// The most of the text that assistive technology is given, in code points
// (a surrogate pair counts once and is never cut). A screen reader speaks
// and keeps the whole of what it gets, so a pasted megabyte would stall
// it; this much takes minutes to listen to already.
inline constexpr int kAccessibleTextLimit = 4000;

// The line that follows the beginning of a text of `codePoints` characters
// that assistive technology gets cut at kAccessibleTextLimit: it tells how
// much of the text that is, and how to have all of it.
std::string AccessibleTextNote(long long codePoints);

// UTF-8 `text` as assistive technology gets it: whole up to
// kAccessibleTextLimit code points, else its beginning, never cut inside a
// character, followed by AccessibleTextNote.
std::string AccessibleTextOf(std::string_view text);

// The most of the text that is measured to size the dialog: its first
// kMeasuredTextLength code units are the sample every widget set measures.
// A longer text is huge: it is sized by that beginning and laid out by the
// toolkit's cheapest means (wrapped anywhere rather than at word
// boundaries), so that a pasted megabyte opens as fast as a line.
inline constexpr int kMeasuredTextLength = 20000;

// Whether a text of `length` UTF-16 code units is huge.
constexpr bool IsHugeMessage(std::size_t length) { return length > static_cast<std::size_t>(kMeasuredTextLength); }
// Whether UTF-8 `text` is huge, counted in the UTF-16 code units it becomes.
bool IsHugeMessage(std::string_view text);

}  // namespace ws
