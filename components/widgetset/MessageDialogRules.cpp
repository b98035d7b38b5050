#include "components/widgetset/MessageDialogRules.h"

#include <algorithm>

namespace ws {

std::string_view MessageDialogTitle(std::string_view caption) { return caption.empty() ? "Error" : caption; }

Size MessageTextLimit(Size screen) {
  return {std::max(kMinMessageTextWidth, screen.Width * kMessageTextScreenPercent / 100),
          std::max(0, screen.Height * kMessageTextScreenPercent / 100)};
}

Size MessageTextSize(Size wanted, Size limit) {
  return {std::clamp(wanted.Width, kMinMessageTextWidth, std::max(kMinMessageTextWidth, limit.Width)),
          std::clamp(wanted.Height, 0, std::max(0, limit.Height))};
}

}  // namespace ws
