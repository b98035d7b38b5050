/*
 * Narrows a view of the path in two cuts and copies only what remains.
 */
#include "components/platform/FileName.h"

namespace platform {

std::string FileNameWithoutExtension(std::string_view path) {
  const std::string_view::size_type separator = path.find_last_of("/\\:");
  std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // Searched after the folder is gone, so "/a.b/run" gives "run".
  if (const std::string_view::size_type dot = name.rfind('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  return std::string(name);
}

}  // namespace platform
