// The frame of the debug connection and the commands the IDE sends in frames.
#include "debug/DebugFrame.h"

namespace qm {

namespace {

void AppendLittleEndian(std::string& out, uint32_t value) {
  // The shifts fix the byte order whatever the machine's own: 258 goes out as 02 01 00 00.
  const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                         static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
  out.append(bytes, sizeof bytes);
}

}  // namespace

uint32_t FrameLengthOf(const unsigned char (&header)[kFrameHeaderSize]) {
  // Each byte is widened to 32 unsigned bits before its shift, so a top byte of 0x80 or more
  // cannot reach a sign bit.
  return static_cast<uint32_t>(header[0]) | static_cast<uint32_t>(header[1]) << 8 |
         static_cast<uint32_t>(header[2]) << 16 | static_cast<uint32_t>(header[3]) << 24;
}

void AppendTextFrame(std::string& out, std::string_view text) {
  AppendLittleEndian(out, static_cast<uint32_t>(text.size()));
  out.append(text);
}

void AppendIntegerFrame(std::string& out, int32_t value) {
  // The payload's length comes first, so -1 becomes 04 00 00 00 FF FF FF FF.
  AppendLittleEndian(out, 4);
  AppendLittleEndian(out, static_cast<uint32_t>(value));
}

}  // namespace qm
