#pragma once

#include <QIcon>

#include <cstdint>
#include <span>

namespace ws::qt {

// Decodes an icon group in .ico format into an icon with one pixmap per
// image. PNG-compressed images go straight to the built-in PNG decoder and
// 32-bit bitmaps are copied pixel by pixel, so no image-format plugin has to
// load at start-up. Images of other depths, and any entry whose bytes do
// not fit the data, are left out; nothing is read past the end.
QIcon ReadIconGroup(std::span<const std::uint8_t> bytes);

}  // namespace ws::qt
