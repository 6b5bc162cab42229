// The converters that drive a library, tested over the stand-in library: streaming in every
// piece size, blocks that give no output, record ownership and errors of sources and sinks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "CoverterDrivers.h"
#include "editor/codes/TextCoverterError.h"
#include "editor/codes/ZEBTextReadCoverter.h"
#include "editor/codes/ZEBTextWriteCoverter.h"
#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

// Drives the library-based reader and writer over a small library that converts between UTF-16LE
// and Latin-1, so expected texts come from simply widening bytes. The library pulls input and
// pushes output through callbacks while a conversion runs, which is how the test sources and
// sinks, and their exceptions, are reached. The two fake classes just fix the library path, giving
// constructors of the form the creator functions take. LiveRecords watches the library's own
// counter to check record ownership. The codes with real libraries are checked by name alone.
class TFakeReadCoverter : public TZEBTextReadCoverter {
public:
  TFakeReadCoverter(TReadProc readProc, void* data) : TZEBTextReadCoverter(readProc, data, test::FakeConverterPath()) {}
};

class TFakeWriteCoverter : public TZEBTextWriteCoverter {
public:
  TFakeWriteCoverter(TWriteProc writeProc, void* data)
      : TZEBTextWriteCoverter(writeProc, data, test::FakeConverterPath()) {}
};

const TTextReadCoverterClass kFakeRead = &NewTextReadCoverter<TFakeReadCoverter>;
const TTextWriteCoverterClass kFakeWrite = &NewTextWriteCoverter<TFakeWriteCoverter>;
// Must equal kShift in the fake library, which drops this byte when decoding and writes it when
// encoding changes sets.
constexpr char kShift = '\x1B';

// The stand-in's count of records not yet freed, read through a handle of its own.
class LiveRecords {
public:
  // Opening the same path again yields the library already loaded, so this is the counter the
  // converters change. The extra handle also keeps the library in memory after the converters have
  // closed theirs, so the count can still be read.
  LiveRecords() : module_(dlopen(test::FakeConverterPath().c_str(), RTLD_NOW)) {
    if (module_ != nullptr) count_ = reinterpret_cast<int (*)()>(dlsym(module_, "FakeLiveRecords"));
  }
  ~LiveRecords() {
    if (module_ != nullptr) dlclose(module_);
  }
  // Without the library or its export the answer is -1, which makes a comparison with 0 fail
  // instead of passing by accident.
  int operator()() const { return count_ != nullptr ? count_() : -1; }

private:
  void* module_;
  int (*count_)() = nullptr;
};

std::string LatinText(size_t length) {
  std::string text(length, '\0');
  // The values step by 7 from 0x20 to 0xF9 and repeat after 32 bytes. They stay clear of the shift
  // byte 0x1B, which would vanish in decoding and break the one-to-one comparison.
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>(0x20 + (i * 7) % 0xE0);
  return text;
}

std::u16string UnitsOfLatin(const std::string& text) {
  std::u16string units;
  // The cast keeps bytes from 0x80 up positive where char is signed; otherwise 0xE9 would turn
  // into the unit 0xFFE9.
  for (const char c : text) units.push_back(static_cast<uint8_t>(c));
  return units;
}

TEST(ZEBTextReadCoverter, GivesTheSameTextForEverySplitOfSourceAndReads) {
  const std::string bytes = LatinText(9000);  // more than two library blocks
  const std::u16string expected = UnitsOfLatin(bytes);
  for (const int32_t sourcePiece : {1, 3, 4095, 4097, INT32_MAX}) {
    // A full library block of 4096 Latin-1 bytes gives 8192 bytes of output, so a read of 8190
    // leaves one unit over for the next read.
    for (const int32_t readSize : {2, 4, 8190, 8192, 20000}) {
      SCOPED_TRACE(testing::Message() << "source pieces of " << sourcePiece << ", reads of " << readSize);
      ASSERT_EQ(test::LoadThrough(kFakeRead, bytes, {sourcePiece, readSize}), expected);
    }
  }
}

TEST(ZEBTextReadCoverter, GoesOnThroughBlocksThatGiveNoOutput) {
  struct Row {
    const char* name;
    std::string bytes;
    int32_t sourcePiece;
    int32_t readSize;
  };
  // A conversion that consumes input and gives nothing must not be taken for the end of the text.
  // In the second row the 10,002 bytes make blocks of 4096, 4096 and 1810 at the library's largest
  // block size, and the first two give no output.
  const Row rows[] = {
      {"shift bytes filling a two-unit read", std::string(2, kShift) + "AB", INT32_MAX, 4},
      {"shift bytes filling whole library blocks", std::string(10000, kShift) + "AB", INT32_MAX, 8192},
      {"a source that hands over one shift byte at a time", std::string(8, kShift) + "AB", 1, 2},
      {"shift bytes between letters", "A" + std::string(5000, kShift) + "B", 7, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(test::LoadThrough(kFakeRead, row.bytes, {row.sourcePiece, row.readSize}), u"AB");
  }
}

TEST(ZEBTextReadCoverter, NeverSkipsAMark) {
  // FF FE looks like a UTF-16LE mark, but in this code the bytes are two ordinary characters and
  // must reach the text.
  EXPECT_EQ(test::LoadThrough(kFakeRead, "\xFF\xFE" "A"), u"\u00FF\u00FE" "A");
}

TEST(ZEBTextWriteCoverter, HandsTheLibraryEveryByteOnceInOrder) {
  const std::string latin = LatinText(5000);
  const std::u16string text = UnitsOfLatin(latin);  // 10,000 bytes in one Write
  EXPECT_EQ(test::SaveThrough(kFakeWrite, text, 10000), latin);
  // Odd pieces end inside a unit. The fake can bridge such a cut between blocks, because it keeps
  // the odd byte in PendingByte.
  for (const int32_t writePiece : {1, 3, 4095, 4097}) {
    SCOPED_TRACE(testing::Message() << "writes of " << writePiece << " bytes");
    EXPECT_EQ(test::SaveThrough(kFakeWrite, text, writePiece), latin);
  }
}

TEST(ZEBTextWriteCoverter, FlushLetsTheLibraryEndTheText) {
  // The stand-in shifts for a unit beyond Latin-1 and shifts back at the end, as JIS does.
  EXPECT_EQ(test::SaveThrough(kFakeWrite, u"A\u3042"), std::string("A") + kShift + "?" + kShift);
  // Here "A" itself brings the shift back, so the record is unshifted at the flush and no further
  // byte may follow.
  EXPECT_EQ(test::SaveThrough(kFakeWrite, u"\u3042A"), std::string(1, kShift) + "?" + kShift + "A");
}

TEST(ZEBTextCoverter, HoldsOneRecordAndReleasesItWithTheLibrary) {
  // Declared outside the block so that its handle outlives both converters and the final count can
  // be taken.
  const LiveRecords live;
  ASSERT_EQ(live(), 0);
  {
    test::StringSource source("AB");
    TFakeReadCoverter reader(&test::StringSource::Read, &source);
    test::StringSink sink;
    TFakeWriteCoverter writer(&test::StringSink::Write, &sink);
    EXPECT_EQ(live(), 2);
    reader.Reset();
    writer.Reset();
    // If Reset took new records without freeing the old ones, the count would be 4 here.
    EXPECT_EQ(live(), 2);
  }
  EXPECT_EQ(live(), 0);
}

TEST(ZEBTextCoverter, ResetStartsANewStream) {
  test::StringSource source("ABCD", 1);
  TFakeReadCoverter reader(&test::StringSource::Read, &source);
  char16_t unit = 0;
  ASSERT_EQ(reader.Read(&unit, 2), 2);  // the library read more than one unit's worth
  reader.Reset();
  source.at = 0;
  EXPECT_EQ(test::ReadAll(reader, 2), u"ABCD");

  test::StringSink sink;
  TFakeWriteCoverter writer(&test::StringSink::Write, &sink);
  const std::string shifted = test::BytesOf(u"\u3042");
  writer.Write(shifted.data(), 2);
  writer.Reset();  // the new record is in Latin-1 again: nothing to shift back
  writer.Flush();
  // The shift and "?" went to the sink during Write, and Reset does not take them back. A closing
  // shift would show that the old record was still in use.
  EXPECT_EQ(sink.data, std::string(1, kShift) + "?");
}

TEST(ZEBTextCoverter, AMissingLibraryRaisesAndLeavesNothingLoaded) {
  const std::filesystem::path missing = test::FakeConverterFolder() / "libzebmissing.so";
  const std::string message = "Fail to load \"" + missing.string() + "\"";
  test::StringSource source("");
  try {
    TZEBTextReadCoverter reader(&test::StringSource::Read, &source, missing);
    FAIL() << "a reader without its library";
  } catch (const ETextCoverterError& error) {
    EXPECT_EQ(error.Message(), message);
  }
  test::StringSink sink;
  try {
    // This library can be opened but lacks a needed function, so the failure comes later than for
    // a missing file and must still give the same message.
    TZEBTextWriteCoverter writer(&test::StringSink::Write, &sink, test::IncompleteFakeConverterPath());
    FAIL() << "a writer over a library without all six functions";
  } catch (const ETextCoverterError& error) {
    EXPECT_EQ(error.Message(), "Fail to load \"" + test::IncompleteFakeConverterPath().string() + "\"");
  }
  // RTLD_NOLOAD returns a handle only for a library that is already loaded, so null shows that the
  // failed constructor closed its own handle.
  void* module = dlopen(test::IncompleteFakeConverterPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(module, nullptr);
  if (module != nullptr) dlclose(module);
}

// Expects name of the created converter, or the load error naming the program's library folder.
template <class Coverter>
void ExpectLibraryName(const char* name) {
  SCOPED_TRACE(name);
  test::StringSource source("");
  try {
    // The null callback is never called, because the test constructs the converter and reads or
    // writes nothing. Either outcome is accepted, as the library may not be installed, and both
    // reveal the name being checked.
    Coverter coverter(nullptr, &source);
    EXPECT_EQ(coverter.DLLName(), name);
  } catch (const ETextCoverterError& error) {
    EXPECT_EQ(error.Message(), "Fail to load \"" + (ConverterLibraryFolder() / name).string() + "\"");
  }
}

TEST(ZEBTextCoverter, EachCodeLoadsItsLibraryFromTheProgramsFolder) {
  ExpectLibraryName<TXSJISTextReadCoverter>("libzebsjis.so");
  ExpectLibraryName<TXJISTextReadCoverter>("libzebjis.so");
  ExpectLibraryName<TXEUCTextReadCoverter>("libzebeuc.so");
  ExpectLibraryName<TXSJISTextWriteCoverter>("libzebsjis.so");
  ExpectLibraryName<TXJISTextWriteCoverter>("libzebjis.so");
  ExpectLibraryName<TXEUCTextWriteCoverter>("libzebeuc.so");
}

TEST(ZEBTextCoverter, ErrorsOfSourceAndSinkComeOutOfReadAndWrite) {
  struct FailingSource {
    static int32_t Read(void*, void*, int32_t) { throw std::runtime_error("disk gone"); }
  };
  TFakeReadCoverter reader(&FailingSource::Read, nullptr);
  char16_t units[4];
  EXPECT_THROW(reader.Read(units, 8), std::runtime_error);

  struct FailingSink {
    static int32_t Write(void*, const void*, int32_t) { throw std::runtime_error("disk full"); }
  };
  TFakeWriteCoverter writer(&FailingSink::Write, nullptr);
  const std::string bytes = test::BytesOf(u"AB");
  EXPECT_THROW(writer.Write(bytes.data(), 4), std::runtime_error);
  // The converter is still usable: a new stream starts cleanly.
  writer.Reset();
  const std::string shifted = test::BytesOf(u"\u3042");
  // The fake encodes the block before it calls the sink, so the record is already marked as
  // shifted when the exception leaves. The Reset after this must drop that state without trying to
  // write a closing shift to the failing sink.
  EXPECT_THROW(writer.Write(shifted.data(), 2), std::runtime_error);
  EXPECT_NO_THROW(writer.Reset());
}

}  // namespace
}  // namespace qm
