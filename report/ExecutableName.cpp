/*
 * Turns a path into a bare name, removing the folder first so that the full stop in "/opt/a.b/run"
 * cuts nothing.
 */
#include "report/ExecutableName.h"

namespace report {

std::string FileNameWithoutExtension(std::string_view path) {
  const std::string_view::size_type slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (const std::string_view::size_type dot = name.rfind('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  return std::string(name);
}

}  // namespace report
