// The frame of the debug connection (a 4-byte little-endian length, then the payload) and the
// commands the IDE sends in frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

inline constexpr size_t kFrameHeaderSize = 4;
// The length comes from the other process: a frame above this ends the connection instead of
// making us hold whatever the header claims.
inline constexpr uint32_t kMaxFrameLength = 64u << 20;

uint32_t FrameLengthOf(const unsigned char (&header)[kFrameHeaderSize]);

// A text is one frame of its bytes (no terminating zero); an empty text is an empty frame.
void AppendTextFrame(std::string& out, std::string_view text);
// An integer is a frame of 4 bytes: the signed value in little-endian order.
void AppendIntegerFrame(std::string& out, int32_t value);

// Command words.
inline constexpr std::string_view kCommandNext = "NEXT";
inline constexpr std::string_view kCommandAddBreak = "ADDB";
inline constexpr std::string_view kCommandUpdateBreak = "UPDB";
inline constexpr std::string_view kCommandDeleteBreak = "DELB";
inline constexpr std::string_view kCommandClearBreaks = "CLRB";
inline constexpr std::string_view kCommandGetBreaks = "GETB";
inline constexpr std::string_view kCommandAddWatch = "ADDW";
inline constexpr std::string_view kCommandUpdateWatch = "UPDW";
inline constexpr std::string_view kCommandDeleteWatch = "DELW";
inline constexpr std::string_view kCommandClearWatches = "CLRW";
inline constexpr std::string_view kCommandGetWatches = "GETW";
inline constexpr std::string_view kCommandGetOneWatch = "GEOW";
inline constexpr std::string_view kCommandQuickWatch = "QCKW";

// A command word and its argument frames, collected so that they can go out in one send.
class TDebugCommand {
public:
  explicit TDebugCommand(std::string_view word) { AppendTextFrame(bytes_, word); }

  TDebugCommand& Text(std::string_view text) {
    AppendTextFrame(bytes_, text);
    return *this;
  }
  TDebugCommand& Integer(int32_t value) {
    AppendIntegerFrame(bytes_, value);
    return *this;
  }

  const std::string& Bytes() const { return bytes_; }

private:
  std::string bytes_;
};

}  // namespace qm
