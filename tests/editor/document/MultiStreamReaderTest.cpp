// Tests of the reader that reads several sources one after another.
#include "editor/document/MultiStreamReader.h"

#include <gtest/gtest.h>

#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

using test::StringSource;

// An answer of 0 is the only end the loop knows, so a reader that went on returning bytes would
// keep it running. The buffer holds exactly one piece.
std::string ReadInPieces(TMultiStreamReader& reader, int32_t piece) {
  std::string result;
  std::string buffer(static_cast<size_t>(piece), '\0');
  while (const int32_t n = reader.Read(buffer.data(), piece)) result.append(buffer.data(), static_cast<size_t>(n));
  return result;
}

TEST(MultiStreamReader, ReadsEachSourceForItsCountInOrder) {
  // The sources give 2 and 8 bytes, so pieces of 3 straddle the change of source and 100 asks for
  // more than the total of 10.
  for (int32_t piece : {1, 2, 3, 100}) {
    SCOPED_TRACE(piece);
    StringSource tabs{"\t\t\t\t"};
    StringSource empty{"never read"};
    StringSource text{"text and more"};
    TMultiStreamReader reader;
    reader.Add(2, &StringSource::Read, &tabs);
    reader.Add(0, &StringSource::Read, &empty);
    reader.Add(8, &StringSource::Read, &text);
    EXPECT_EQ(reader.Total(), 10);
    EXPECT_EQ(ReadInPieces(reader, piece), "\t\ttext and");
    // A count of 0 must pass the source by without calling it.
    EXPECT_TRUE(empty.asked.empty());
    char byte = 0;
    EXPECT_EQ(reader.Read(&byte, 1), 0);
  }
}

TEST(MultiStreamReader, ASourceThatRunsDryEarlyIsLeftForTheNext) {
  StringSource shortSource{"ab", 1};
  StringSource next{"cd"};
  TMultiStreamReader reader;
  reader.Add(5, &StringSource::Read, &shortSource);
  reader.Add(2, &StringSource::Read, &next);
  // The first source promised 5 bytes but holds 2, so fewer come out than the 7 added up.
  EXPECT_EQ(ReadInPieces(reader, 10), "abcd");
}

TEST(MultiStreamReader, CanBeASourceOfAnotherAndCanBeCleared) {
  StringSource a{"abc"};
  StringSource b{"def"};
  TMultiStreamReader inner;
  inner.Add(3, &StringSource::Read, &a);
  inner.Add(3, &StringSource::Read, &b);
  StringSource tail{"!"};
  TMultiStreamReader outer;
  // Five of the inner reader's six bytes are taken, so "f" never shows and "!" follows "e".
  outer.Add(5, &TMultiStreamReader::ReadProc, &inner);
  outer.Add(1, &StringSource::Read, &tail);
  EXPECT_EQ(ReadInPieces(outer, 4), "abcde!");

  outer.Clear();
  EXPECT_EQ(outer.Total(), 0);
  char byte = 0;
  EXPECT_EQ(outer.Read(&byte, 1), 0);
  StringSource again{"z"};
  outer.Add(1, &StringSource::Read, &again);
  EXPECT_EQ(ReadInPieces(outer, 4), "z");
}

}  // namespace
}  // namespace qm
