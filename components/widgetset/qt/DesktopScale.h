#pragma once

namespace ws::qt {

// Has Qt scale the whole layout by the desktop's scale factor. Must run
// before the QApplication exists.
//
// Places, sizes and font heights are in device-independent pixels; Qt turns
// them into the screen's pixels. On X11 the factor is the Xft.dpi resource
// divided by 96, which is what desktops set for a scaled screen (144 for
// 150 %, 192 for 200 %); without it the factor is 1. On Wayland it is the
// scale each output announces. QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and
// QT_ENABLE_HIGHDPI_SCALING act as Qt documents them.
void FollowDesktopScale();

}  // namespace ws::qt
