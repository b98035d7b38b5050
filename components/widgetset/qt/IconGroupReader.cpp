#include "components/widgetset/qt/IconGroupReader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <optional>

namespace ws::qt {

namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes[offset + i];
  return value;
}

// The bytes of image `index`, as its directory entry gives them; nothing
// when they do not lie within the data.
std::optional<std::span<const std::uint8_t>> ImageBytes(std::span<const std::uint8_t> bytes, std::size_t index) {
  const std::size_t entry = kDirectorySize + index * kEntrySize;
  const std::size_t size = ReadLittleEndian(bytes, entry + 8, 4);
  const std::size_t offset = ReadLittleEndian(bytes, entry + 12, 4);
  if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
  return bytes.subspan(offset, size);
}

// A 32-bit bitmap: a header, then rows of blue, green, red and alpha from
// the bottom up; the transparency mask after them adds nothing to alpha.
QImage DecodeBitmap(std::span<const std::uint8_t> image) {
  if (image.size() < kBitmapHeaderSize || ReadLittleEndian(image, 0, 4) != kBitmapHeaderSize) return {};
  const auto width = static_cast<std::int32_t>(ReadLittleEndian(image, 4, 4));
  // The stored height counts the colour rows and the mask rows.
  const auto height = static_cast<std::int32_t>(ReadLittleEndian(image, 8, 4)) / 2;
  const auto bitsPerPixel = ReadLittleEndian(image, 14, 2);
  const auto compression = ReadLittleEndian(image, 16, 4);
  if (bitsPerPixel != 32 || compression != 0 || width <= 0 || height <= 0 || width > 1024 || height > 1024) {
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (image.size() - kBitmapHeaderSize < rowBytes * static_cast<std::size_t>(height)) return {};
  QImage decoded(width, height, QImage::Format_ARGB32);
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* source =
        image.data() + kBitmapHeaderSize + rowBytes * static_cast<std::size_t>(height - 1 - row);
    auto* target = reinterpret_cast<QRgb*>(decoded.scanLine(row));
    for (int x = 0; x < width; ++x, source += 4) target[x] = qRgba(source[2], source[1], source[0], source[3]);
  }
  return decoded;
}

// Qt's own PNG decoder. Without format detection the reader goes straight
// to it; with detection it would first load every image format plugin
// installed, to ask each whether it knows the data.
QImage DecodePng(std::span<const std::uint8_t> image) {
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QImage DecodeImage(std::span<const std::uint8_t> image) {
  if (image.size() >= sizeof kPngSignature &&
      std::equal(std::begin(kPngSignature), std::end(kPngSignature), image.begin())) {
    return DecodePng(image);
  }
  return DecodeBitmap(image);
}

}  // namespace

QIcon ReadIconGroup(std::span<const std::uint8_t> bytes) {
  QIcon icon;
  if (bytes.size() < kDirectorySize || ReadLittleEndian(bytes, 0, 2) != 0 || ReadLittleEndian(bytes, 2, 2) != 1) {
    return icon;
  }
  const std::size_t count = ReadLittleEndian(bytes, 4, 2);
  if ((bytes.size() - kDirectorySize) / kEntrySize < count) return icon;
  for (std::size_t index = 0; index < count; ++index) {
    const std::optional<std::span<const std::uint8_t>> image = ImageBytes(bytes, index);
    if (!image) continue;
    const QImage decoded = DecodeImage(*image);
    if (!decoded.isNull()) icon.addPixmap(QPixmap::fromImage(decoded));
  }
  return icon;
}

}  // namespace ws::qt
