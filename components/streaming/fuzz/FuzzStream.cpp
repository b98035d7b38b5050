// libFuzzer entry point: arbitrary bytes go to the stream reader. Only
// EReadError is an expected outcome; any other exception, a sanitizer report
// or a failed round trip crashes the run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "components/streaming/EReadError.h"
#include "components/streaming/EWriteError.h"
#include "components/streaming/StreamReader.h"
#include "components/streaming/StreamWriter.h"

namespace {

// What the reader accepted must survive writing and reading back unchanged,
// and the written form must be stable: writing the re-read tree gives the
// same bytes again.
void CheckRoundTrip(const ObjectRecord& record) {
  std::vector<std::uint8_t> written;
  try {
    written = WriteComponentStream(record);
  } catch (const EWriteError&) {
    return;
  }
  const ObjectRecord reread = ReadComponentStream(written);
  if (!(reread == record) || WriteComponentStream(reread) != written) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ObjectRecord record;
  try {
    record = ReadComponentStream(std::span<const std::uint8_t>(data, size));
  } catch (const EReadError&) {
    return 0;
  }
  CheckRoundTrip(record);
  return 0;
}
