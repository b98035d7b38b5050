#include "components/platform/ProcessOutput.h"

#include <cstdio>

namespace platform {

// The runtime hands each line written to a standard output to the page,
// which shows it in the browser's console when its address asks for the
// debug log and drops it otherwise. Nothing waits on the way.
void WriteToStandard(StandardOutput output, std::string_view bytes) noexcept {
  std::FILE* stream = output == StandardOutput::Output ? stdout : stderr;
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  std::fflush(stream);
}

// The page's standard outputs always exist: nothing can take their place.
void ReserveStandardOutputs() noexcept {}

}  // namespace platform
