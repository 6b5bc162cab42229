// Tests of the chunked copy between a read and a write callback.
#include "editor/document/TransferData.h"

#include <gtest/gtest.h>

#include "tests/editor/document/ByteCallbacks.h"

namespace qm {
namespace {

using test::StringSink;
using test::StringSource;

TEST(TransferData, MovesBytesInPiecesOf4096) {
  struct Row {
    const char* name;
    int64_t count;
    // Expected sizes, in order, of both the read requests and the writes; empty means that neither
    // callback runs.
    std::vector<int32_t> pieces;
  };
  const Row rows[] = {
      {"nothing calls neither callback", 0, {}},
      {"4097 bytes take 4096 and 1", 4097, {4096, 1}},
      {"exactly two chunks", 8192, {4096, 4096}},
      {"less than a chunk", 10, {10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The source holds more bytes than the largest count, so no read comes back short and the
    // requests can match the writes piece for piece.
    StringSource source{test::Pattern(10000)};
    StringSink sink;
    EXPECT_EQ(TransferData(row.count, &StringSink::Write, &sink, &StringSource::Read, &source), row.count);
    EXPECT_EQ(source.asked, row.pieces);
    EXPECT_EQ(sink.given, row.pieces);
    EXPECT_EQ(sink.data, source.data.substr(0, static_cast<size_t>(row.count)));
  }
}

TEST(TransferData, WritesOnlyWhatWasReadAndStopsWhenTheSourceRunsDry) {
  StringSource source{test::Pattern(5000)};
  StringSink sink;
  EXPECT_EQ(TransferData(10000, &StringSink::Write, &sink, &StringSource::Read, &source), 5000);
  EXPECT_EQ(sink.given, (std::vector<int32_t>{4096, 904}));
  // The second request gets only 904 bytes, which does not end the copy. A third request is needed
  // to find the source empty, and it leads to no write.
  EXPECT_EQ(source.asked, (std::vector<int32_t>{4096, 4096, 4096}));
  EXPECT_EQ(sink.data, source.data);
}

TEST(TransferData, CarriesOnAfterShortReads) {
  // With 1000 as the source's second value, 9000 bytes reach the sink in nine writes, where full
  // pieces of 4096 would need only three.
  StringSource source{test::Pattern(9000), 1000};
  StringSink sink;
  EXPECT_EQ(TransferData(9000, &StringSink::Write, &sink, &StringSource::Read, &source), 9000);
  EXPECT_EQ(sink.data, source.data);
  EXPECT_EQ(sink.given.size(), 9u);
}

}  // namespace
}  // namespace qm
