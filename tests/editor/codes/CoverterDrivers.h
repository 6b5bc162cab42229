// Drives the converters the way the document does: a load checks for the mark, resets and reads
// again from the start when there is none, then reads to the end; a save writes the mark, the
// text in pieces, then flushes. Piece sizes are parameters so tests can split at awkward places.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "editor/codes/TextReadCoverter.h"
#include "editor/codes/TextWriteCoverter.h"

namespace qm::test {

struct ReadPieces {
  int32_t sourcePiece = INT32_MAX;  // the most bytes the source hands over per call
  int32_t readSize = 8192;          // the count of each Read
};

// Loads bytes through the class; the source is read again from its start when CheckBOM is false.
std::u16string LoadThrough(TTextReadCoverterClass coverterClass, const std::string& bytes, ReadPieces pieces = {});
// Reads every unit through an existing converter, readSize bytes at a time.
std::u16string ReadAll(TTextReadCoverter& coverter, int32_t readSize);

// Saves text through the class in Write calls of writePiece bytes (odd sizes split units).
std::string SaveThrough(TTextWriteCoverterClass coverterClass, std::u16string_view text, int32_t writePiece = 8192);

std::string BytesOf(std::u16string_view text);  // UTF-16LE
std::u16string UnitsOf(std::string_view bytes);  // from UTF-16LE

// The folder that holds the stand-in converter libraries built with the tests.
std::filesystem::path FakeConverterFolder();
std::filesystem::path FakeConverterPath();            // the complete stand-in
std::filesystem::path IncompleteFakeConverterPath();  // lacks ConvertToUnicodeEnd

}  // namespace qm::test
