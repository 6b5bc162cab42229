// Load and save drivers over in-memory sources and sinks.
#include "CoverterDrivers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/editor/document/ByteCallbacks.h"

namespace qm::test {

// Runs converters against strings in memory, so tests can compare text and bytes directly. Text
// crosses the converter interface as UTF-16LE bytes, which BytesOf and UnitsOf pack and unpack.
// LoadThrough builds a reader over a StringSource and passes it to ReadAll, which reads until a
// count of zero or less; SaveThrough drives a writer over a StringSink.
std::u16string ReadAll(TTextReadCoverter& coverter, int32_t readSize) {
  std::vector<uint8_t> buffer(static_cast<size_t>(readSize));
  std::string bytes;
  while (true) {
    const int32_t got = coverter.Read(buffer.data(), readSize);
    if (got <= 0) break;
    EXPECT_LE(got, readSize);
    // The clamp keeps a count that is too large, already reported above, from reading past the
    // buffer.
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min(got, readSize)));
  }
  EXPECT_EQ(bytes.size() % 2, 0u) << "a read ended inside a unit";
  return UnitsOf(bytes);
}

std::u16string LoadThrough(TTextReadCoverterClass coverterClass, const std::string& bytes, ReadPieces pieces) {
  StringSource source(bytes, pieces.sourcePiece);
  const auto coverter = coverterClass(&StringSource::Read, &source);
  if (!coverter->CheckBOM()) {
    // The mark check has already taken bytes from the source, so converter and source must go back
    // together or the text would lose its start.
    coverter->Reset();
    source.at = 0;
  }
  return ReadAll(*coverter, pieces.readSize);
}

std::string SaveThrough(TTextWriteCoverterClass coverterClass, std::u16string_view text, int32_t writePiece) {
  StringSink sink;
  const auto coverter = coverterClass(&StringSink::Write, &sink);
  coverter->WriteBOM();
  const std::string bytes = BytesOf(text);
  for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(writePiece)) {
    const auto count = static_cast<int32_t>(std::min(bytes.size() - at, static_cast<size_t>(writePiece)));
    EXPECT_EQ(coverter->Write(bytes.data() + at, count), count);
  }
  coverter->Flush();
  return sink.data;
}

std::string BytesOf(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::u16string UnitsOf(std::string_view bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // A last odd byte is dropped; the bytes 42 30 give the unit 0x3042.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  }
  return units;
}

std::filesystem::path FakeConverterFolder() { return QM_FAKE_CONVERTER_DIR; }
std::filesystem::path FakeConverterPath() { return FakeConverterFolder() / "libfakelatin.so"; }
std::filesystem::path IncompleteFakeConverterPath() { return FakeConverterFolder() / "libfakelatin-incomplete.so"; }

}  // namespace qm::test
