// The packed images of the shortcut maps. Sizes left are counted in 64 bits: a length or count
// near 2^31 read from the image must not wrap the comparison that tells whether it fits.
#include "ui/ShortCutImage.h"

#include "ui/ShortCutMgrError.h"

namespace qm {

namespace {

// Reads the low byte first. The step through unsigned char stops a byte of 0x80 or more from being
// sign-extended into the higher bits. The caller makes sure four bytes are there.
uint32_t ReadU32(std::string_view image, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(image[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

TShortCut ReadU16(std::string_view image, size_t at) {
  return static_cast<TShortCut>(static_cast<unsigned char>(image[at]) | static_cast<unsigned char>(image[at + 1]) << 8);
}

void WriteU32(std::string& image, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) image.push_back(static_cast<char>(value >> shift));
}

// The count goes first, then two bytes for each shortcut, low byte first: 0x1234 is stored as 34
// 12.
void WriteShortCuts(std::string& image, const std::vector<TShortCut>& shortCuts) {
  WriteU32(image, static_cast<uint32_t>(shortCuts.size()));
  for (const TShortCut shortCut : shortCuts) {
    image.push_back(static_cast<char>(shortCut));
    image.push_back(static_cast<char>(shortCut >> 8));
  }
}

// n shortcuts from at on.
std::vector<TShortCut> ReadShortCuts(std::string_view image, size_t at, int64_t n) {
  // Callers have already checked that 2 * n bytes are left, so n is bounded by the image's size.
  std::vector<TShortCut> shortCuts(static_cast<size_t>(n));
  for (size_t i = 0; i < shortCuts.size(); ++i) shortCuts[i] = ReadU16(image, at + 2 * i);
  return shortCuts;
}

}  // namespace

// Each record is a code, a count n and n shortcuts, 8 + 2n bytes in all. Reading stops at the
// first record that does not fit, and the entries before it are kept.
TCodeKeyedEntries ReadCodeKeyedImage(std::string_view image) {
  TCodeKeyedEntries entries;
  size_t at = 0;
  int64_t rest = static_cast<int64_t>(image.size());
  while (rest >= 8) {
    const auto code = static_cast<int32_t>(ReadU32(image, at));
    // Taken as signed, so a stored count of 2^31 or more turns negative and fails the test for n <
    // 1.
    const int64_t n = static_cast<int32_t>(ReadU32(image, at + 4));
    // With 12 bytes left, 4 remain after the header: n = 2 fits exactly and n = 3 ends the
    // reading.
    if (n < 1 || 2 * n > rest - 8) break;
    entries.push_back({code, ReadShortCuts(image, at + 8, n)});
    at += static_cast<size_t>(8 + 2 * n);
    rest -= 8 + 2 * n;
  }
  return entries;
}

TNameKeyedEntries ReadNameKeyedImage(std::string_view image) {
  TNameKeyedEntries entries;
  size_t at = 0;
  int64_t rest = static_cast<int64_t>(image.size());
  // A record needs at least 8 bytes, for the name's length and the count. The loop tests this only
  // at its end, so the first round is guarded here.
  if (rest < 8) return entries;
  do {
    const int64_t length = static_cast<int32_t>(ReadU32(image, at));
    at += 4;
    rest -= 4;
    // The 4 reserves room for the count behind the name, so the second ReadU32 stays inside the
    // image. An empty name is accepted.
    if (length < 0 || length + 4 > rest) break;
    std::string name(image.substr(at, static_cast<size_t>(length)));
    at += static_cast<size_t>(length);
    rest -= length;
    const int64_t n = static_cast<int32_t>(ReadU32(image, at));
    at += 4;
    rest -= 4;
    if (n < 1 || 2 * n > rest) break;
    entries.push_back({std::move(name), ReadShortCuts(image, at, n)});
    at += static_cast<size_t>(2 * n);
    rest -= 2 * n;
  } while (rest >= 8);
  return entries;
}

std::string WriteCodeKeyedImage(const TCodeKeyedEntries& entries) {
  std::string image;
  for (const auto& entry : entries) {
    // The readers stop at a count below 1, so writing an empty entry would hide every entry after
    // it.
    if (entry.ShortCuts.empty()) continue;
    WriteU32(image, static_cast<uint32_t>(entry.Key));
    WriteShortCuts(image, entry.ShortCuts);
  }
  return image;
}

std::string WriteNameKeyedImage(const TNameKeyedEntries& entries) {
  std::string image;
  for (const auto& entry : entries) {
    if (entry.ShortCuts.empty()) continue;
    // The length in front lets a name hold any byte. A name of 3 bytes with one shortcut takes 4 +
    // 3 + 4 + 2 = 13 bytes.
    WriteU32(image, static_cast<uint32_t>(entry.Key.size()));
    image += entry.Key;
    WriteShortCuts(image, entry.ShortCuts);
  }
  return image;
}

std::string ReadShortCutImage(TStream& stream) {
  // Counts from the stream's current position, so an image may follow other data, and it takes
  // everything up to the end. The limit is tested before the buffer is allocated.
  const int64_t size = stream.GetSize() - stream.GetPosition();
  if (size > kMaxShortCutImageSize)
    throw EShortCutMgrError::Fmt(kShortCutMapTooLarge, static_cast<long long>(size),
                                 static_cast<long long>(kMaxShortCutImageSize));
  // A position beyond the end gives a negative size, which is read as an empty image.
  std::string image(static_cast<size_t>(size > 0 ? size : 0), '\0');
  stream.ReadBuffer(image.data(), static_cast<int64_t>(image.size()));
  return image;
}

}  // namespace qm
