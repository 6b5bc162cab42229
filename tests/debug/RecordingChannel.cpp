/*
 * Turns the framed commands sent to the debugger module back into readable lines and keeps them
 * for the tests. DescribeCommands reads a command word, picks the shape of its arguments and takes
 * that many frames from the front of the remaining bytes. SendCommandFrames stores the resulting
 * lines under the mutex, from where Take hands them out.
 */
#include "tests/debug/RecordingChannel.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "debug/DebugFrame.h"
#include "tests/debug/RecordingHandler.h"

namespace qm::test {
namespace {

// Cuts one length-prefixed frame off the front of rest. The returned view points into the caller's
// bytes, so it is valid only as long as they are.
std::optional<std::string_view> TakeFrame(std::string_view& rest) {
  if (rest.size() < kFrameHeaderSize) return std::nullopt;
  unsigned char header[kFrameHeaderSize];
  std::memcpy(header, rest.data(), kFrameHeaderSize);
  const uint32_t length = FrameLengthOf(header);
  rest.remove_prefix(kFrameHeaderSize);
  if (rest.size() < length) return std::nullopt;
  const std::string_view payload = rest.substr(0, length);
  rest.remove_prefix(length);
  return payload;
}

std::optional<int32_t> TakeInteger(std::string_view& rest) {
  const std::optional<std::string_view> frame = TakeFrame(rest);
  if (!frame || frame->size() != 4) return std::nullopt;
  uint32_t value = 0;
  // The least significant byte comes first, so the loop starts at the last one: 02 01 00 00 gives
  // 258.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>((*frame)[static_cast<size_t>(i)]);
  return static_cast<int32_t>(value);
}

}  // namespace

std::vector<std::string> DescribeCommands(std::string_view frames) {
  std::vector<std::string> lines;
  std::string_view rest = frames;
  while (!rest.empty()) {
    const std::optional<std::string_view> word = TakeFrame(rest);
    if (!word) break;
    std::string line(*word);
    // I an integer, T a text, N a count of integers that follow.
    std::string_view shape;
    if (*word == "ADDB") shape = "T";
    else if (*word == "UPDB") shape = "IT";
    else if (*word == "DELB" || *word == "DELW" || *word == "GEOW") shape = "I";
    else if (*word == "GETB") shape = "N";
    else if (*word == "ADDW") shape = "IIT";
    else if (*word == "UPDW") shape = "IIIT";
    else if (*word == "QCKW") shape = "IT";
    bool ok = true;
    for (const char kind : shape) {
      if (kind == 'T') {
        const std::optional<std::string_view> text = TakeFrame(rest);
        if (!text) { ok = false; break; }
        line += " " + Printable(*text);
      } else {
        const std::optional<int32_t> value = TakeInteger(rest);
        if (!value) { ok = false; break; }
        line += " " + std::to_string(*value);
        // The break inside leaves only this inner loop; ok carries the failure out. N stands last
        // in its shape, so nothing more is read after it.
        for (int32_t i = 0; kind == 'N' && i < *value; ++i) {
          const std::optional<int32_t> index = TakeInteger(rest);
          if (!index) { ok = false; break; }
          line += " " + std::to_string(*index);
        }
      }
    }
    lines.push_back(ok ? line : "?");
    // After a bad argument the start of the next command is unknown, so reading stops here.
    if (!ok) return lines;
  }
  if (!rest.empty()) lines.push_back("?");
  return lines;
}

void RecordingChannel::SendCommandFrames(std::string_view frames) {
  // Decoding happens before the lock is taken, so the mutex is held only while the lines are
  // added.
  const std::vector<std::string> lines = DescribeCommands(frames);
  std::lock_guard guard(mutex_);
  lines_.insert(lines_.end(), lines.begin(), lines.end());
  ++sends_;
}

std::vector<std::string> RecordingChannel::Take() {
  std::lock_guard guard(mutex_);
  // Only the lines are emptied; the count of sends runs on over the channel's whole life.
  return std::exchange(lines_, {});
}

int RecordingChannel::Sends() const {
  std::lock_guard guard(mutex_);
  return sends_;
}

}  // namespace qm::test
