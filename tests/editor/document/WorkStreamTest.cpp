// Tests of the work stream that spills from memory to a temporary file.
#include "editor/document/WorkStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/MemoryStream.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

// Counts the entries directly in the test folder whose names start with "tfs". Callers compare
// with an earlier count, so files that were already there do not matter.
int CountTempFiles() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::TestFolder()))
    if (entry.path().filename().string().rfind("tfs", 0) == 0) ++count;
  return count;
}

// Returns the whole content through the stream's own interface and leaves the position at the end.
// EXPECT is used because a fatal ASSERT cannot return from a function with a result.
std::string ReadAll(TWorkStream& stream) {
  stream.Seek(0, TSeekOrigin::Beginning);
  std::string bytes(static_cast<size_t>(stream.GetSize()), '\0');
  EXPECT_EQ(stream.Read(bytes.data(), stream.GetSize()), stream.GetSize());
  return bytes;
}

TEST(WorkStream, StaysInMemoryUpToItsBufferAndSpillsToATemporaryFileOneByteLater) {
  const int filesBefore = CountTempFiles();
  TWorkStream stream(4096);
  std::string written;
  // 64 pieces of 64 bytes fill the 4096-byte buffer exactly. The letter changes from piece to
  // piece, so a lost or swapped piece would show in the final comparison.
  for (int i = 0; i < 64; ++i) {
    const std::string piece(64, static_cast<char>('A' + i % 26));
    stream.Write(piece.data(), 64);
    written += piece;
  }
  EXPECT_EQ(stream.GetSize(), 4096);
  EXPECT_FALSE(stream.Overflowed());
  EXPECT_EQ(CountTempFiles(), filesBefore);

  // This byte is number 4097, the first that does not fit, and it must bring exactly one new file
  // into being.
  stream.Write("!", 1);
  written += "!";
  EXPECT_TRUE(stream.Overflowed());
  EXPECT_EQ(CountTempFiles(), filesBefore + 1);
  EXPECT_EQ(ReadAll(stream), written);
}

TEST(WorkStream, BufferSizeBelowOneMeansTheDefault) {
  for (int32_t asked : {0, -5}) {
    SCOPED_TRACE(asked);
    TWorkStream stream(asked);
    EXPECT_EQ(stream.BufferSize(), 4096);
  }
  EXPECT_EQ(TWorkStream(100).BufferSize(), 100);
}

TEST(WorkStream, SeekStopsAtBothEnds) {
  struct Row {
    const char* name;
    bool spilled;
    int64_t offset;
    TSeekOrigin origin;
    // Both the position that Seek must return and the index in the data of the byte read next.
    int64_t expected;
  };
  // 40 bytes, position 10 before each seek; the buffer is 16 bytes when spilled.
  const Row rows[] = {
      {"memory, beyond the end from the start", false, 99, TSeekOrigin::Beginning, 40},
      {"memory, before the start from the end", false, -99, TSeekOrigin::End, 0},
      {"memory, back from the current position", false, -4, TSeekOrigin::Current, 6},
      {"memory, beyond the end from the current position", false, 31, TSeekOrigin::Current, 40},
      {"file, beyond the end from the end", true, 5, TSeekOrigin::End, 40},
      {"file, before the start from the current position", true, -11, TSeekOrigin::Current, 0},
      {"file, inside from the end", true, -15, TSeekOrigin::End, 25},
  };
  const std::string data = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Writing 40 bytes through a 16-byte buffer forces the spill, while 4096 keeps the same data
    // in memory.
    TWorkStream stream(row.spilled ? 16 : 4096);
    stream.Write(data.data(), 40);
    stream.Seek(10, TSeekOrigin::Beginning);
    // From position 10, an offset of -4 gives 6, while -11 would give -1 and is held at 0. From
    // the end, -15 gives 40 - 15 = 25.
    EXPECT_EQ(stream.Seek(row.offset, row.origin), row.expected);
    EXPECT_EQ(stream.GetSize(), 40);
    char byte = 0;
    // Reading one byte proves that the stream really moved and did not merely return the right
    // number. At 40 there is nothing left, so the read must give 0.
    if (row.expected < 40) {
      ASSERT_EQ(stream.Read(&byte, 1), 1);
      EXPECT_EQ(byte, data[static_cast<size_t>(row.expected)]);
    } else {
      EXPECT_EQ(stream.Read(&byte, 1), 0);
    }
  }
}

TEST(WorkStream, ShrinkingASpilledStreamBelowItsBufferKeepsEveryByteOnce) {
  TWorkStream stream(16);
  const std::string data = "0123456789abcdefghijklmnopqrstuvwxyz";
  stream.Write(data.data(), static_cast<int64_t>(data.size()));
  // Eight bytes would fit in the 16-byte buffer again, yet the stream stays spilled. The position
  // moves to the new end, so "XY" lands at 8 and 9.
  stream.SetSize(8);
  EXPECT_EQ(stream.GetPosition(), 8);
  stream.Write("XY", 2);
  // The end must include "XY" even if those bytes are still pending in the buffer; otherwise "Z"
  // would overwrite them instead of landing at offset 10.
  stream.Seek(0, TSeekOrigin::End);
  stream.Write("Z", 1);
  EXPECT_EQ(stream.GetSize(), 11);
  EXPECT_TRUE(stream.Overflowed());
  EXPECT_EQ(ReadAll(stream), "01234567XYZ");
}

TEST(WorkStream, SetSizeInMemoryZeroFillsGrowthAndMovesThePositionToTheEnd) {
  TWorkStream stream(64);
  stream.Write("abcdef", 6);
  stream.SetSize(2);
  // Growing again after the cut must not bring back the old "cde"; the three regained bytes have
  // to read as zero.
  stream.SetSize(5);
  EXPECT_EQ(stream.GetPosition(), 5);
  EXPECT_FALSE(stream.Overflowed());
  EXPECT_EQ(ReadAll(stream), std::string("ab\0\0\0", 5));
  // A negative size is refused before anything changes, so the size is still 5 afterwards.
  EXPECT_THROW(stream.SetSize(-1), EStreamError);
  EXPECT_EQ(stream.GetSize(), 5);
}

TEST(WorkStream, SetSizeBeyondTheBufferSpillsAndKeepsThePosition) {
  TWorkStream stream(8);
  stream.Write("abcd", 4);
  stream.Seek(1, TSeekOrigin::Beginning);
  // Unlike a resize that stays within the buffer, this one leaves the position at 1. The 16 added
  // bytes must read as zero from the backing file too.
  stream.SetSize(20);
  EXPECT_TRUE(stream.Overflowed());
  EXPECT_EQ(stream.GetPosition(), 1);
  EXPECT_EQ(ReadAll(stream), std::string("abcd") + std::string(16, '\0'));
}

TEST(WorkStream, SpillsIntoAGivenBackingStream) {
  auto backing = std::make_unique<TMemoryStream>("stale contents of the backing stream");
  // The raw pointer is taken before ownership moves into the work stream, and it is valid only
  // while that stream keeps the backing alive.
  TMemoryStream* seen = backing.get();
  TWorkStream stream(8, std::move(backing));
  stream.Write("abcdef", 6);
  // Six bytes fit in the buffer of 8, so the backing must still be untouched.
  EXPECT_EQ(seen->ToString(), "stale contents of the backing stream");
  stream.Write("ghij", 4);
  // Written bytes may wait in the buffer, so the backing is inspected only after a seek. Its old
  // text is longer than the ten new bytes and must not remain behind them.
  stream.Seek(0, TSeekOrigin::Beginning);
  EXPECT_EQ(seen->ToString(), "abcdefghij");
}

// Every operation, checked against a plain string over many spills, flushes and rewrites.
TEST(WorkStream, BehavesAsAPlainByteArrayUnderRandomOperations) {
  for (bool givenBacking : {false, true}) {
    SCOPED_TRACE(givenBacking ? "memory backing" : "temporary file");
    std::mt19937 random(givenBacking ? 7 : 11);
    // A buffer of only 32 bytes makes spills and flushes frequent among these short operations.
    TWorkStream stream(32, givenBacking ? std::make_unique<TMemoryStream>() : nullptr);
    std::string model;
    int64_t position = 0;
    for (int step = 0; step < 4000; ++step) {
      const int op = static_cast<int>(random() % 10);
      if (op < 4) {
        // About one write in four may be up to 79 bytes long, more than the whole buffer; the
        // others stay below 12 and gather in it. Length zero occurs as well.
        const size_t length = random() % (random() % 4 == 0 ? 80 : 12);
        std::string piece(length, '\0');
        for (char& c : piece) c = static_cast<char>('a' + random() % 26);
        ASSERT_EQ(stream.Write(piece.data(), static_cast<int64_t>(length)), static_cast<int64_t>(length));
        if (model.size() < position + length) model.resize(position + length);
        model.replace(static_cast<size_t>(position), length, piece);
        position += static_cast<int64_t>(length);
      } else if (op < 7) {
        const int64_t length = random() % 50;
        std::string got(static_cast<size_t>(length), '\0');
        const int64_t n = stream.Read(got.data(), length);
        // The model position never passes the model's end, so this difference cannot be negative,
        // and a read at the end expects 0.
        const int64_t expected = std::min<int64_t>(length, static_cast<int64_t>(model.size()) - position);
        ASSERT_EQ(n, expected) << "step " << step;
        ASSERT_EQ(got.substr(0, static_cast<size_t>(n)), model.substr(static_cast<size_t>(position), static_cast<size_t>(n)))
            << "step " << step;
        position += n;
      } else if (op < 9) {
        // Targets reach up to 9 bytes past the end to exercise the clamping, and the added 10 also
        // keeps the divisor above zero when the model is empty.
        const int64_t target = static_cast<int64_t>(random() % (model.size() + 10));
        position = std::min<int64_t>(target, static_cast<int64_t>(model.size()));
        ASSERT_EQ(stream.Seek(target, TSeekOrigin::Beginning), position);
      } else {
        const int64_t size = static_cast<int64_t>(random() % (model.size() + 40));
        stream.SetSize(size);
        model.resize(static_cast<size_t>(size));
        // A size within the 32-byte buffer puts the position at the new end; a larger one keeps it
        // unless it would lie beyond the end. From position 20, size 10 gives 10 and size 32 gives
        // 32, but size 50 leaves 20.
        if (size <= 32) position = size;
        position = std::min(position, size);
      }
      ASSERT_EQ(stream.GetSize(), static_cast<int64_t>(model.size())) << "step " << step;
      // Asking for the position flushes pending bytes, so it is asked only now and then.
      if (step % 16 == 0) {
        ASSERT_EQ(stream.GetPosition(), position) << "step " << step;
      }
    }
    EXPECT_TRUE(stream.Overflowed());
    EXPECT_EQ(ReadAll(stream), model);
  }
}

}  // namespace
}  // namespace qm
