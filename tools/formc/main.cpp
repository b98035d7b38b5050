// formc INPUT.form OUTPUT.bin: compiles the readable source of a form into
// the component stream the program builds its window from.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "components/streaming/FormText.h"
#include "components/streaming/StreamWriter.h"
#include "components/system/Exception.h"

namespace {

class EFileError : public Exception {
 public:
  using Exception::Exception;
};

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream input(path, std::ios::binary);
  if (!input) {
    throw EFileError("cannot open for reading");
  }
  std::string contents((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  if (input.bad()) {
    throw EFileError("cannot read");
  }
  return contents;
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream output(path, std::ios::binary | std::ios::trunc);
  if (!output) {
    throw EFileError("cannot open for writing");
  }
  output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  output.close();
  if (!output) {
    throw EFileError("cannot write");
  }
}

// The output is opened only once the source has compiled, so a failed run
// leaves no half-written stream behind for the build to pick up.
int Compile(const std::filesystem::path& inputPath, const std::filesystem::path& outputPath) {
  std::vector<std::uint8_t> stream;
  try {
    stream = WriteComponentStream(ParseFormText(ReadWholeFile(inputPath)));
  } catch (const Exception& error) {
    std::cerr << inputPath.string() << ": " << error.Message << '\n';
    return 1;
  }
  try {
    WriteWholeFile(outputPath, stream);
  } catch (const Exception& error) {
    std::cerr << outputPath.string() << ": " << error.Message << '\n';
    std::error_code ignored;
    std::filesystem::remove(outputPath, ignored);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: formc INPUT.form OUTPUT.bin\n";
    return 2;
  }
  return Compile(argv[1], argv[2]);
}
