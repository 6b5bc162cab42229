// The windowed stream over the line store's temporary files: random reads, views in place,
// writes, seeks and size changes checked against a plain copy of the bytes, at window sizes
// small enough that every read and write meets the window's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "editor/document/DocumentListReadAhead.h"
#include "foundation/TempFileStream.h"

namespace qm {
namespace {

class ReadAheadAgainstCopy {
public:
  ReadAheadAgainstCopy(int64_t window, uint32_t seed)
      : window_(window), stream_(std::make_unique<TTempFileStream>(), window), random_(seed) {}

  void Run(int32_t steps) {
    for (step_ = 0; step_ < steps && !::testing::Test::HasFailure(); ++step_) {
      const int64_t roll = Below(100);
      if (roll < 30) Write();
      else if (roll < 55) ReadNext();
      else if (roll < 70) ReadBackward();
      else if (roll < 82) ReadAnywhere();
      else if (roll < 90) ViewAnywhere();
      else if (roll < 95) Resize();
      else CheckSeekAndSize();
    }
  }

private:
  int64_t Below(int64_t n) { return static_cast<int64_t>(random_() % static_cast<uint64_t>(n)); }
  int64_t Size() const { return static_cast<int64_t>(copy_.size()); }
  int64_t Length() { return 1 + Below(Below(4) == 0 ? 3 * window_ : std::max<int64_t>(window_ / 3, 2)); }

  void Write() {
    // Mostly over bytes already there, sometimes past the end (leaving a hole of zeros).
    const int64_t at = Below(Size() + window_ + 1);
    std::vector<std::byte> bytes(static_cast<size_t>(Length()));
    for (std::byte& b : bytes) b = static_cast<std::byte>(random_());
    stream_.Seek(at, TSeekOrigin::Beginning);
    EXPECT_EQ(stream_.Write(bytes.data(), static_cast<int64_t>(bytes.size())), static_cast<int64_t>(bytes.size()))
        << Where();
    if (at + static_cast<int64_t>(bytes.size()) > Size()) copy_.resize(static_cast<size_t>(at) + bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy_.begin() + at);
    next_ = at + static_cast<int64_t>(bytes.size());
  }

  void ReadNext() { ReadAt(next_, Length()); }

  void ReadBackward() {
    const int64_t count = Length();
    ReadAt(std::max<int64_t>(0, next_ - count - Below(4)), count);
  }

  void ReadAnywhere() { ReadAt(Below(Size() + 2), Length()); }

  // Reads count bytes at at; past the end the read stops short, as the file does.
  void ReadAt(int64_t at, int64_t count) {
    std::vector<std::byte> got(static_cast<size_t>(count), std::byte{0xEE});
    stream_.Seek(at, TSeekOrigin::Beginning);
    const int64_t expected = std::clamp<int64_t>(Size() - at, 0, count);
    ASSERT_EQ(stream_.Read(got.data(), count), expected) << Where() << " read " << at << "+" << count;
    EXPECT_EQ(stream_.Seek(0, TSeekOrigin::Current), at + expected) << Where();
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + expected, copy_.begin() + std::min(at, Size())))
        << Where() << " read " << at << "+" << count;
    next_ = at + expected;
  }

  // A view is there exactly when the bytes fit in the window and lie before the file's end.
  void ViewAnywhere() {
    const int64_t at = Below(Size() + 2);
    const int64_t count = Length();
    const std::byte* view = stream_.View(at, count);
    ASSERT_EQ(view != nullptr, count <= window_ && at + count <= Size()) << Where() << " view " << at << "+" << count;
    if (view != nullptr) {
      EXPECT_TRUE(std::equal(view, view + count, copy_.begin() + at)) << Where() << " view " << at << "+" << count;
    }
  }

  void Resize() {
    const int64_t size = Below(4) == 0 ? Size() + Below(window_ + 1) : Below(Size() + 1);
    stream_.SetSize(size);
    copy_.resize(static_cast<size_t>(size));
    next_ = std::min(next_, size);
  }

  void CheckSeekAndSize() {
    EXPECT_EQ(stream_.GetSize(), Size()) << Where();
    if (Size() == 0) return;
    EXPECT_EQ(stream_.Seek(-1, TSeekOrigin::End), Size() - 1) << Where();
    EXPECT_EQ(stream_.Seek(1, TSeekOrigin::Current), Size()) << Where();
  }

  std::string Where() const { return "window " + std::to_string(window_) + " step " + std::to_string(step_); }

  int64_t window_;
  TReadAheadStream stream_;
  std::vector<std::byte> copy_;
  std::mt19937 random_;
  int64_t next_ = 0;
  int32_t step_ = 0;
};

TEST(DocumentListReadAhead, RandomReadsAndWritesMatchAPlainCopy) {
  const int64_t windows[] = {2, 3, 8, 61, 4096};
  for (int64_t window : windows)
    for (uint32_t seed = 1; seed <= 3; ++seed) ReadAheadAgainstCopy(window, seed * 7919 + window).Run(6000);
}

struct WindowCase {
  const char* name;
  int64_t readAt;   // a first read of 100 bytes here fills the window
  int64_t nextAt;   // a second read of 100 bytes here
  bool sameWindow;  // served from the window the first read filled
};

TEST(DocumentListReadAhead, NearbyReadsAreServedFromTheWindow) {
  const WindowCase cases[] = {
      {"the read after", 5000, 5100, true},
      {"a later read inside the window", 5000, 5000 + 900, true},
      {"a read past the window", 5000, 5000 + 1024, false},
      {"the read before, walking back", 5000, 4900, false},
  };
  for (const WindowCase& c : cases) {
    TReadAheadStream stream(std::make_unique<TTempFileStream>(), 1024);
    std::vector<char> bytes(20000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    char got[100];
    stream.Seek(c.readAt, TSeekOrigin::Beginning);
    stream.ReadBuffer(got, 100);
    const int64_t start = stream.HeldStart();
    stream.Seek(c.nextAt, TSeekOrigin::Beginning);
    stream.ReadBuffer(got, 100);
    EXPECT_EQ(stream.HeldStart() == start, c.sameWindow) << c.name;
    EXPECT_TRUE(std::equal(got, got + 100, bytes.begin() + c.nextAt)) << c.name;
    // Walking back, the new window ends at the read, so the reads before it are held too.
    if (c.nextAt < c.readAt) {
      EXPECT_EQ(stream.HeldStart() + stream.HeldBytes(), c.nextAt + 100) << c.name;
    }
  }
}

TEST(DocumentListReadAhead, AWriteIntoTheWindowIsReadBack) {
  const int64_t writes[] = {0, 10, 500, 1000, 1023};  // offsets inside a window of [0, 1024)
  for (int64_t at : writes) {
    TReadAheadStream stream(std::make_unique<TTempFileStream>(), 1024);
    std::vector<char> bytes(4000, 'a');
    stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    char got[8];
    stream.Seek(0, TSeekOrigin::Beginning);
    stream.ReadBuffer(got, 8);
    stream.Seek(at, TSeekOrigin::Beginning);
    stream.WriteBuffer("bb", 2);
    stream.Seek(at, TSeekOrigin::Beginning);
    stream.ReadBuffer(got, 2);
    EXPECT_EQ(std::string(got, 2), "bb") << at;
  }
}

TEST(DocumentListReadAhead, RefusesWhatTheFileRefuses) {
  TReadAheadStream stream(std::make_unique<TTempFileStream>());
  EXPECT_THROW(stream.Seek(-1, TSeekOrigin::Beginning), EStreamError);
  EXPECT_THROW(stream.SetSize(-1), EStreamError);
  EXPECT_THROW(TReadAheadStream(std::make_unique<TTempFileStream>(), 1), EStreamError);
}

}  // namespace
}  // namespace qm
