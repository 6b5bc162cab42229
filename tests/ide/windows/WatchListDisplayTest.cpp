// What the watch window shows for a watch of each style once the debugger module has answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/session/WatchList.h"
#include "ide/windows/WatchValueText.h"
#include "platform/os/GuiCallQueue.h"

namespace qm {
namespace {

// Builds an array or hash answer: an item is its byte length as four bytes, lowest byte first,
// followed by its bytes. "x" becomes 01 00 00 00 78. The length counts bytes, not characters, so
// the two-byte Shift_JIS 表 is preceded by 02 00 00 00.
std::string Items(const std::vector<std::string>& items) {
  std::string value;
  for (const std::string& item : items) {
    const auto size = static_cast<uint32_t>(item.size());
    for (int shift = 0; shift < 32; shift += 8) value += static_cast<char>((size >> shift) & 0xFF);
    value += item;
  }
  return value;
}

TEST(WatchListDisplayTest, EachStyleShowsTheModulesAnswerInItsOwnForm) {
  struct Row {
    const char* name;
    TWatchStyle style;
    const char16_t* expression;
    int32_t type;  // of the module's answer
    // With type 0 the shown text is taken from behind the first comma: ",255" shows 255, and
    // "HASH,HASH(0x1f)" shows HASH(0x1f). Types 1 and 2 carry the form that Items() writes.
    std::string value;
    std::u16string shown;
    int32_t image;
  };
  const Row rows[] = {
      {"default", TWatchStyle::Default, u"$n", 0, ",255", u"255", kWatchImageScalar},
      {"default of an array", TWatchStyle::Default, u"@a", 1, Items({"x", "\x95\x5C"}), u"('x', '表')", kWatchImageArray},
      {"hexadecimal", TWatchStyle::Hex, u"$n", 0, ",255", u"0x000000FF", kWatchImageScalar},
      {"hexadecimal of a text", TWatchStyle::Hex, u"$s", 0, ",abc", u"(エラー)", kWatchImageError},
      {"scalar", TWatchStyle::Scalar, u"@a", 0, ",2", u"2", kWatchImageScalar},
      {"array", TWatchStyle::Array, u"$r", 1, Items({"1", "2"}), u"('1', '2')", kWatchImageArray},
      {"hash", TWatchStyle::Hash, u"$r", 2, Items({"k", "v"}), u"('k' => 'v')", kWatchImageHash},
      {"binary", TWatchStyle::Binary, u"$s", 0, ",A\x95\x5C", u"41 95 5C", kWatchImageScalar},
      {"a reference", TWatchStyle::Default, u"\\%h", 0, "HASH,HASH(0x1f)", u"HASH(0x1f)", -1},
      {"undefined", TWatchStyle::Default, u"$u", 3, "", u"(未定義)", kWatchImageError},
  };
  TWatchList list;
  list.SetActive(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Leaves the new watch as the only one in the list, so a row's answer cannot meet a watch of
    // an earlier row.
    list.Clear();
    TWatchListItem* watch = list.AddWatch(row.expression, true, TCharCode::ccSJIS, TCharCode::ccUnknown, row.style);
    list.ModuleDidEvaluateWatch({0, row.type, row.value});
    // Runs what the answer may have queued for the GUI thread before the watch's state is read
    // below.
    GuiCallQueue().ProcessPending();
    // Formats from the watch's own fields, so a row covers both the decoding of the answer in the
    // list and the formatting.
    const TWatchValueText text =
        FormatWatchValue(watch->State(), watch->RawResult(), watch->DisplayText(),
                         static_cast<int32_t>(watch->Style()), watch->ResultLines());
    EXPECT_EQ(text.Display, row.shown);
    EXPECT_EQ(text.ImageIndex, row.image);
  }
  list.SetActive(false);
}

}  // namespace
}  // namespace qm
