#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What one attempt to hand bytes to an output gave.
struct WriteOutcome {
  enum class Kind {
    Written,      // the output took `count` bytes, possibly fewer than offered
    Interrupted,  // a signal came first; nothing was taken
    Full,         // the output cannot take anything now without waiting
    Failed,       // the output takes nothing any more
  };
  Kind kind = Kind::Failed;
  std::size_t count = 0;
};

// The longest start of `bytes` that ends a line and is at most `pieceSize`
// bytes long; the first line alone when it is longer; all of `bytes` when
// they fit.
std::string_view LeadingLines(std::string_view bytes, std::size_t pieceSize);

// The line that tells a reader of the output that the lines from `offset`
// of `bytes` on were dropped. It begins with a line break when `offset` cuts
// a line, so that it stands on its own line.
std::string DroppedLinesNotice(std::string_view bytes, std::size_t offset);

// Consecutive interrupted attempts after which the output counts as failed:
// a signal storm must not hold the caller forever.
inline constexpr int kMaxInterruptedAttempts = 16;

struct WriteEnd {
  WriteOutcome::Kind kind;  // Written when all went out
  std::size_t written;
};

// Offers `bytes` to `writeSome` until all are taken or the output stops
// taking them, in pieces of whole lines (see LeadingLines). An interrupted
// attempt is made again; a short one goes on with the rest.
template <typename WriteSome>
WriteEnd WriteUntilStopped(std::string_view bytes, std::size_t pieceSize, WriteSome& writeSome) {
  std::size_t written = 0;
  int interruptions = 0;
  while (written < bytes.size()) {
    const WriteOutcome outcome = writeSome(LeadingLines(bytes.substr(written), pieceSize));
    if (outcome.kind == WriteOutcome::Kind::Interrupted) {
      if (++interruptions == kMaxInterruptedAttempts) return {WriteOutcome::Kind::Failed, written};
      continue;
    }
    // An output that takes nothing without saying why would be offered the
    // same bytes for ever.
    if (outcome.kind == WriteOutcome::Kind::Written && outcome.count == 0) return {WriteOutcome::Kind::Failed, written};
    if (outcome.kind != WriteOutcome::Kind::Written) return {outcome.kind, written};
    written += outcome.count;
    interruptions = 0;
  }
  return {WriteOutcome::Kind::Written, written};
}

// Hands `bytes` to an output through `writeSome`, a callable that makes one
// attempt to write the bytes it is given, never waits, and tells what came
// of it as a WriteOutcome. The bytes go in pieces of whole lines of at most
// `pieceSize` bytes, so that an output which takes such a piece whole or not
// at all (a pipe, for pieces up to PIPE_BUF) never cuts a line. What a full
// output cannot take is dropped, and a line saying so follows where it still
// fits. A failed output ends the writing.
template <typename WriteSome>
void WriteWithoutWaiting(std::string_view bytes, std::size_t pieceSize, WriteSome writeSome) {
  const WriteEnd end = WriteUntilStopped(bytes, pieceSize, writeSome);
  if (end.kind == WriteOutcome::Kind::Full) {
    WriteUntilStopped(DroppedLinesNotice(bytes, end.written), pieceSize, writeSome);
  }
}

}  // namespace platform
