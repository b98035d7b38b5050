#include "components/platform/LogFile.h"
#include "components/platform/ProcessOutput.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/platform/posix/UniqueDescriptor.h"

namespace {

namespace fs = std::filesystem;
using platform::posix::UniqueDescriptor;

constexpr int kNobody = 65534;

// A debug log entry of the usual size: a line and a stack trace of 40
// frames, about 3.3 KB in 42 lines.
std::string Entry(int number) {
  std::string entry = "TApplication.HandleException \"entry " + std::to_string(number) + "\" is an invalid integer\n";
  entry += "  Stack trace:\n";
  for (int frame = 0; frame < 40; ++frame) {
    entry += "  0x00005555555" + std::to_string(10000 + frame) + " ws::qt::QtWidgetSet::DeliverMessage()+0x" +
             std::to_string(frame) + " (/opt/triangle+0x1234)\n";
  }
  return entry;
}

std::string Entries(int count) {
  std::string all;
  for (int number = 0; number < count; ++number) all += Entry(number);
  return all;
}

bool IsNotice(std::string_view line) {
  static const std::regex notice(R"(\[\d+ lines? dropped: the output was full\])");
  return std::regex_match(line.begin(), line.end(), notice);
}

struct KeptAndDropped {
  std::size_t keptBytes;
  int notices;
};

// How `text` splits into whole lines from the start of Entries(written)
// and notices of dropped lines after them; nothing when it is anything else
// (a cut or doubled line, an entry after a notice).
std::optional<KeptAndDropped> WholeLinesThenNotices(std::string_view text, int written) {
  const std::string all = Entries(written);
  const std::size_t notices = text.find('[');
  const std::string_view kept = text.substr(0, notices);
  if (!all.starts_with(kept) || !(kept.empty() || kept.ends_with('\n'))) return std::nullopt;
  KeptAndDropped split{kept.size(), 0};
  text.remove_prefix(kept.size());
  for (std::size_t end = text.find('\n'); end != std::string_view::npos && IsNotice(text.substr(0, end));
       end = text.find('\n')) {
    text.remove_prefix(end + 1);
    ++split.notices;
  }
  if (!text.empty()) return std::nullopt;
  return split;
}

// An anonymous pipe, both ends open.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  }
  ~Pipe() {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int ReadEnd() const { return ends_[0]; }
  int WriteEnd() const { return ends_[1]; }

 private:
  int ends_[2] = {-1, -1};
};

// Everything that can be read from `descriptor` now, without waiting.
std::string ReadAvailable(int descriptor) {
  std::string all;
  char buffer[4096];
  for (;;) {
    pollfd request{.fd = descriptor, .events = POLLIN, .revents = 0};
    if (::poll(&request, 1, 0) != 1 || (request.revents & POLLIN) == 0) return all;
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count <= 0) return all;
    all.append(buffer, static_cast<std::size_t>(count));
  }
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int StatusFlags(int descriptor) { return ::fcntl(descriptor, F_GETFL); }

// Standard output goes to `descriptor` while this lives. What the program
// printed before goes to the real standard output first.
class StandardOutputRedirect {
 public:
  explicit StandardOutputRedirect(int descriptor) {
    std::fflush(stdout);
    ::dup2(descriptor, STDOUT_FILENO);
  }
  ~StandardOutputRedirect() { ::dup2(saved_.Get(), STDOUT_FILENO); }
  StandardOutputRedirect(const StandardOutputRedirect&) = delete;
  StandardOutputRedirect& operator=(const StandardOutputRedirect&) = delete;

 private:
  UniqueDescriptor saved_{::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3)};
};

class ProcessOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("process_output_test_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

using ProcessOutputDeathTest = ProcessOutputTest;

// -- A file named by a path --------------------------------------------

TEST_F(ProcessOutputTest, NamedPipeWithoutAReaderIsNotUsableAndNotWaitedFor) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(platform::AppendToFile(fifo.string(), Entry(0)));
}

TEST_F(ProcessOutputTest, NamedPipeThatNobodyDrainsTakesWholeLinesThenNotices) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const UniqueDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  ASSERT_TRUE(reader);
  // Three entries at a time: more than a pipe takes whole, so each goes in
  // pieces of whole lines.
  for (int number = 0; number < 30; number += 3) {
    EXPECT_TRUE(platform::AppendToFile(fifo.string(), Entry(number) + Entry(number + 1) + Entry(number + 2)));
  }
  const std::optional<KeptAndDropped> split = WholeLinesThenNotices(ReadAvailable(reader.Get()), 30);
  ASSERT_TRUE(split);
  EXPECT_GT(split->keptBytes, 0u);
  EXPECT_GE(split->notices, 1) << "the last page of a full pipe still has room for a notice";
}

TEST_F(ProcessOutputTest, RegularFileGetsEveryLineOfAMegabyteEntry) {
  const fs::path path = folder_ / "big.log";
  const std::string big = Entries(320);
  ASSERT_GT(big.size(), 1'000'000u);
  std::ofstream(path) << "earlier\n";
  ASSERT_TRUE(platform::AppendToFile(path.string(), big));
  EXPECT_TRUE(ReadFile(path) == "earlier\n" + big);
}

// -- Standard output ---------------------------------------------------

TEST_F(ProcessOutputTest, PipeThatIsReadGetsEarlierOutputFirstThenEveryLineWhole) {
  Pipe pipe;
  {
    const StandardOutputRedirect redirect(pipe.WriteEnd());
    std::printf("earlier output, still in the stream's buffer");
    platform::WriteToStandardOutput(Entries(10));
  }
  EXPECT_TRUE(ReadAvailable(pipe.ReadEnd()) == "earlier output, still in the stream's buffer" + Entries(10));
}

TEST_F(ProcessOutputTest, PipeThatNobodyDrainsNeverHoldsUpAWriteAndKeepsItsSharedFlags) {
  Pipe pipe;
  const int flagsBefore = StatusFlags(pipe.WriteEnd());
  {
    const StandardOutputRedirect redirect(pipe.WriteEnd());
    for (int number = 0; number < 30; ++number) platform::WriteToStandardOutput(Entry(number));
  }
  EXPECT_EQ(StatusFlags(pipe.WriteEnd()), flagsBefore);
  const std::optional<KeptAndDropped> split = WholeLinesThenNotices(ReadAvailable(pipe.ReadEnd()), 30);
  ASSERT_TRUE(split);
  EXPECT_GT(split->keptBytes, 0u);
  EXPECT_GE(split->notices, 1) << "the last page of a full pipe still has room for a notice";
}

TEST_F(ProcessOutputTest, AMegabyteLineFillsAPipeThatNobodyDrainsWithoutWaiting) {
  Pipe pipe;
  const std::string line =
      "TApplication.HandleException \"" + std::string(1'000'000, '7') + "\" is an invalid integer\n";
  {
    const StandardOutputRedirect redirect(pipe.WriteEnd());
    platform::WriteToStandardOutput(line + Entry(1));
  }
  // The pipe is full to its last byte: no room for a notice either.
  const std::string got = ReadAvailable(pipe.ReadEnd());
  EXPECT_FALSE(got.empty());
  EXPECT_TRUE(line.starts_with(got));
}

TEST_F(ProcessOutputTest, SocketThatNobodyReadsTakesWholeLinesAndKeepsItsSharedFlags) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  const UniqueDescriptor reader(ends[0]);
  const UniqueDescriptor writer(ends[1]);
  const int flagsBefore = StatusFlags(writer.Get());
  constexpr int kCount = 200;  // more than a socket's send buffer holds
  {
    const StandardOutputRedirect redirect(writer.Get());
    for (int number = 0; number < kCount; ++number) platform::WriteToStandardOutput(Entry(number));
  }
  EXPECT_EQ(StatusFlags(writer.Get()), flagsBefore);
  const std::optional<KeptAndDropped> split = WholeLinesThenNotices(ReadAvailable(reader.Get()), kCount);
  ASSERT_TRUE(split);
  EXPECT_GT(split->keptBytes, 0u);
  EXPECT_LT(split->keptBytes, Entries(kCount).size());
}

// The checks below change the process's standard output for good, so each
// runs in a child process that ends with 0 when it holds.
bool NothingReachesAFileThatTakesTheNumberOfAClosedStandardOutput(const fs::path& path) {
  ::close(STDOUT_FILENO);
  platform::WriteToStandardOutput("with no standard output: nowhere\n");
  platform::ReserveStandardOutputs();
  const UniqueDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  platform::WriteToStandardOutput(Entry(0));
  std::fprintf(stderr, "the file is descriptor %d and holds %zu bytes\n", file.Get(), ReadFile(path).size());
  return file.Get() != STDOUT_FILENO && ReadFile(path).empty();
}

TEST_F(ProcessOutputDeathTest, ClosedStandardOutputIsWrittenNowhere) {
  const fs::path path = folder_ / "opened-later";
  EXPECT_EXIT(std::_Exit(NothingReachesAFileThatTakesTheNumberOfAClosedStandardOutput(path) ? 0 : 1),
              testing::ExitedWithCode(0), "");
}

// A pipe that belongs to another user cannot be opened afresh through /proc:
// the write falls back to asking the pipe for room first. A full pipe says
// it has none, so no notice follows the entries there.
bool PipeOfAnotherUserThatNobodyDrainsTakesWholeLines() {
  Pipe pipe;
  ::dup2(pipe.WriteEnd(), STDOUT_FILENO);
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return false;
  if (UniqueDescriptor(::open("/proc/self/fd/1", O_WRONLY | O_CLOEXEC))) {
    std::fprintf(stderr, "the pipe can still be opened afresh\n");
    return false;
  }
  const int flagsBefore = StatusFlags(STDOUT_FILENO);
  for (int number = 0; number < 30; ++number) platform::WriteToStandardOutput(Entry(number));
  const std::optional<KeptAndDropped> split = WholeLinesThenNotices(ReadAvailable(pipe.ReadEnd()), 30);
  if (split) std::fprintf(stderr, "%zu bytes, %d notices\n", split->keptBytes, split->notices);
  return StatusFlags(STDOUT_FILENO) == flagsBefore && split && split->keptBytes > 0;
}

TEST_F(ProcessOutputDeathTest, PipeThatCannotBeOpenedAfreshIsStillNeverWaitedFor) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to become another user";
  EXPECT_EXIT(std::_Exit(PipeOfAnotherUserThatNobodyDrainsTakesWholeLines() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
