// The byte layouts of the editor's private clipboard formats.
#include "editor/control/ClipTextLayout.h"

#include <cstdint>

namespace qm {

namespace {

// Low byte first, whatever the machine's byte order: 0x3042 becomes 42 30.
void PutUnit(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

void PutUint32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The caller must make sure that four bytes exist at this position. The cast to unsigned char
// keeps bytes from 0x80 up from being sign-extended into the higher bits.
uint32_t GetUint32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

char16_t GetUnit(std::string_view bytes, size_t at) {
  return static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

std::string EncodePlaneText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t unit : text) PutUnit(out, unit);
  return out;
}

std::u16string DecodePlaneText(std::string_view bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = GetUnit(bytes, 2 * i);
  return text;
}

std::string EncodeRectText(const std::vector<std::u16string>& rows) {
  std::string out;
  PutUint32(out, static_cast<uint32_t>(rows.size()));
  for (const std::u16string& row : rows) {
    PutUint32(out, static_cast<uint32_t>(row.size()));
    for (char16_t unit : row) PutUnit(out, unit);
  }
  return out;
}

// The first walk only checks the lengths, the second builds the rows. Bytes left over after the
// last row are ignored.
std::optional<std::vector<std::u16string>> DecodeRectText(std::string_view bytes) {
  if (bytes.size() < 4) return std::nullopt;
  // With 12 bytes, for example, a count above (12 - 4) / 4 = 2 is refused.
  const uint32_t count = GetUint32(bytes, 0);
  // Every row takes at least its 4-byte length.
  if (count > (bytes.size() - 4) / 4) return std::nullopt;
  // First walk: 4 + the sum of (4 + 2L) must fit the bytes.
  size_t at = 4;
  for (uint32_t row = 0; row < count; ++row) {
    // The checks keep the position from passing the end, so this unsigned subtraction cannot wrap.
    if (bytes.size() - at < 4) return std::nullopt;
    // Held in 64 bits so that doubling cannot wrap: 0x80000000 doubled in 32 bits would be 0 and
    // pass the check.
    const uint64_t length = GetUint32(bytes, at);
    at += 4;
    if (length * 2 > bytes.size() - at) return std::nullopt;
    at += static_cast<size_t>(length * 2);
  }
  std::vector<std::u16string> rows;
  rows.reserve(count);
  at = 4;
  // Reads without checks, relying on the first walk having followed the same positions.
  for (uint32_t row = 0; row < count; ++row) {
    const size_t length = GetUint32(bytes, at);
    at += 4;
    rows.push_back(DecodePlaneText(bytes.substr(at, length * 2)));
    at += length * 2;
  }
  return rows;
}

}  // namespace qm
