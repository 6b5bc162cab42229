// Tests of the stream-store text files: layout, escapes, encodings, Shift_JIS files, bad input.
#include "foundation/StreamStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

// Loads text and reads one key of one section.
std::string ReadValue(const std::string& text, const std::string& section, const std::string& key) {
  // The reader works on a stream over the given text, and a missing key leaves this helper as an
  // EStoreException.
  TMemoryStream stream(text);
  TStreamStoreReader reader(stream);
  reader.OpenSection(section);
  return reader.ReadString(key);
}

// Commit comes after the callback, since the text reaches the stream there and not with the single
// writes. The stream starts empty, so the result is exactly what the writer produced.
template <class Write>
std::string WrittenText(Write&& write) {
  TMemoryStream stream;
  TStreamStoreWriter writer(stream);
  write(writer);
  writer.Commit();
  return stream.ToString();
}

std::string FailMessage(const std::string& key) { return "Fail Read \"" + key + "\""; }

// A target whose every write fails, as a full disk does.
class TFullStream : public TMemoryStream {
public:
  // Reports that no byte was taken but raises nothing itself, so the error has to come from the
  // writer noticing the short count.
  int64_t Write(const void*, int64_t) override { return 0; }
};

// Names sort by byte value, so "B" comes before "a" and "a" before "b". The test also covers a
// section without values, a repeated key and an empty key, and of these just the later "Tab" value
// reaches the text.
TEST(StreamStore, WriterSortsSectionsAndKeysAndDropsEmptySections) {
  const std::string text = WrittenText([](TStreamStoreWriter& w) {
    w.OpenSection("Window");
    w.WriteString("b", "2");
    w.WriteString("B", "1");
    w.WriteString("a", "3");
    w.OpenSection("Nothing here");
    w.OpenSection("Editor");
    w.WriteInteger("Tab", 8);
    w.WriteInteger("Tab", 4);
    w.WriteString("", "ignored");
    w.WriteBool("Wrap", true);
    w.WriteBool("Ruler", false);
    w.WriteInt64("Big", -9000000000);
  });
  EXPECT_EQ(text,
            "[Editor]\r\nBig=-9000000000\r\nRuler=0\r\nTab=4\r\nWrap=1\r\n\r\n"
            "[Window]\r\nB=1\r\na=3\r\nb=2\r\n\r\n");
}

// Values written in the order of their numbers, with a section opened again and a key written
// twice, come out as sorted text with the later value.
TEST(StreamStore, WriterSortsManyValuesWrittenOutOfOrderAndTheLaterValueWins) {
  std::vector<std::string> lines;
  const std::string text = WrittenText([&lines](TStreamStoreWriter& w) {
    w.OpenSection("Files");
    for (int i = 0; i < 3000; ++i) {
      w.WriteInteger("File" + std::to_string(i), i);
      // The expected line for File7 already carries 70, the value written when the section is
      // opened for the second time.
      lines.push_back("File" + std::to_string(i) + "=" + std::to_string(i == 7 ? 70 : i));
    }
    w.OpenSection("Other");
    w.WriteString("x", "1");
    w.OpenSection("Files");
    w.WriteInteger("File7", 70);
  });
  // Only the part before "=" is compared. Whole lines would sort differently, because "=" comes
  // after the digits: "File1=1" would follow "File10=10", although the key File1 comes before
  // File10.
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find('=')) < b.substr(0, b.find('='));
  });
  std::string expected = "[Files]\r\n";
  for (const std::string& line : lines) expected += line + "\r\n";
  expected += "\r\n[Other]\r\nx=1\r\n\r\n";
  EXPECT_EQ(text, expected);
}

TEST(StreamStore, WriterWithoutCommitWritesNothing) {
  // The old contents show that neither creating nor destroying a writer clears the target.
  TMemoryStream stream("old contents");
  {
    TStreamStoreWriter writer(stream);
    writer.WriteString("key", "value");
  }
  EXPECT_EQ(stream.ToString(), "old contents");
}

TEST(StreamStore, CommitRaisesWhenTheStreamCannotBeWritten) {
  TFullStream stream;
  TStreamStoreWriter writer(stream);
  writer.WriteString("key", "value");
  EXPECT_THROW(writer.Commit(), EWriteError);
}

TEST(StreamStore, ValuesAreEscapedAndReadBackUnchanged) {
  struct Row {
    const char* name;
    std::string value;
    std::string escaped;
  };
  // Control bytes and bytes that form no valid UTF-8 become \x with two upper-case digits, and a
  // backslash is doubled. The last two bytes of the stray row, E3 81, begin a three-byte character
  // that is not finished, so both are escaped.
  const Row rows[] = {
      {"CR LF", "one\r\ntwo", "one\\x0D\\x0Atwo"},
      {"tab and other control bytes", std::string("a\tb\x01\x1F", 5), "a\\x09b\\x01\\x1F"},
      {"path with backslashes", "C:\\perl\\bin", "C:\\\\perl\\\\bin"},
      {"Japanese text as it is", "表示ソース", "表示ソース"},
      {"stray bytes outside UTF-8", "a\xFF" "b\xE3\x81", "a\\xFFb\\xE3\\x81"},
      {"empty", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text = WrittenText([&](TStreamStoreWriter& w) { w.WriteString("k", row.value); });
    // No section was opened, so the value lands in the section with the empty name, whose header
    // is written as "[]".
    EXPECT_EQ(text, "[]\r\nk=" + row.escaped + "\r\n\r\n");
    EXPECT_EQ(ReadValue(text, "", "k"), row.value);
  }
}

TEST(StreamStore, HandWrittenEscapesAreReadTolerantly) {
  struct Row {
    const char* name;
    std::string written;
    std::string value;
  };
  // Bad escapes raise no error; the reader drops the smallest part and goes on. In "a\x4Gb" the
  // backslash, the x, the 4 and the offending G vanish and "b" is kept, which gives "ab".
  const Row rows[] = {
      {"single backslash before a letter is dropped", "C:\\perl", "C:perl"},
      {"lower-case hex digits", "\\x4a\\x4B", "JK"},
      {"bad hex digit ends the escape and is dropped", "a\\x4Gb", "ab"},
      {"bad first hex digit", "a\\xZ1", "a1"},
      {"unfinished hex escape at the end", "a\\x4", "a"},
      {"bare \\x at the end", "a\\x", "a"},
      {"backslash at the end", "abc\\", "abc"},
      {"upper-case X is no hex escape", "\\X41", "X41"},
      {"equals signs after the first belong to the value", "=x=", "=x="},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadValue("[s]\nk=" + row.written + "\n", "s", "k"), row.value);
  }
}

TEST(StreamStore, ShiftJisFileIsReadWithItsSecondBytesLeftAlone) {
  // [設定] / 表示=表\x41ソ: 表 is 95 5C and ソ is 83 5C, so each 5C belongs to a character.
  const std::string text =
      "[\x90\xDD\x92\xE8]\r\n"
      "\x95\x5C\x8E\xA6=\x95\x5Cx41\x83\x5C\\x41\r\n"
      "plain=a\\\\b\r\n";
  TMemoryStream stream(text);
  TStreamStoreReader reader(stream);
  // Names and values are converted to UTF-8 on loading, so sections and keys are asked for in
  // UTF-8 although the file holds Shift_JIS.
  reader.OpenSection("設定");
  // The first x41 follows the second byte 5C of a character and stays as text. The other one
  // follows a real backslash and becomes "A". Unescaping before the conversion would get the first
  // one wrong.
  EXPECT_EQ(reader.ReadString("表示"), "表x41ソA");
  EXPECT_EQ(reader.ReadString("plain"), "a\\b");
}

TEST(StreamStore, RepeatedSectionsMergeAndTheLaterValueWins) {
  const std::string text =
      "[a]\r\nx=1\r\ny=1\r\n\r\n"
      "[b]\r\nz=1\r\n"
      "[a]\r\ny=2\r\nw=2\r\n";
  TMemoryStream stream(text);
  TStreamStoreReader reader(stream);
  reader.OpenSection("a");
  EXPECT_EQ(reader.ReadString("x"), "1");
  EXPECT_EQ(reader.ReadString("y"), "2");
  EXPECT_EQ(reader.ReadString("w"), "2");
  // "z" belongs to "[b]", so merging the two parts of "[a]" must not draw in the keys between
  // them.
  EXPECT_THROW(reader.ReadString("z"), EStoreException);
}

TEST(StreamStore, AUtf8MarkBeforeTheFirstSectionIsPassedOver) {
  TMemoryStream stream(std::string("\xEF\xBB\xBF[a]\r\nx=\xE6\x97\xA5\r\n"));
  TStreamStoreReader reader(stream);
  reader.OpenSection("a");
  // With the mark left in place the first line would not begin with a bracket, and the value would
  // be lost with its section.
  EXPECT_EQ(reader.ReadString("x"), "\xE6\x97\xA5");
}

TEST(StreamStore, MalformedLinesAreSkippedAndTheRestLoads) {
  // The lines mix LF with a lone CR after "[s]", which ends a line as well. Keys before the first
  // header belong to no section and are dropped.
  const std::string text =
      "before=the first header\n"
      "[s]\r"
      "no equals sign\n"
      "=empty key\n"
      " spaced key = value \n"
      "[unclosed\n"
      "after=unclosed\n"
      "[]\n"
      "root=yes\n"
      "[t]\n"
      "last=no line end";
  TMemoryStream stream(text);
  TStreamStoreReader reader(stream);
  EXPECT_EQ(reader.ReadString("root"), "yes");  // the empty-named section is current at first
  EXPECT_THROW(reader.ReadString("before"), EStoreException);
  reader.OpenSection("s");
  // Spaces around the equals sign are part of the key and of the value; nothing is trimmed.
  EXPECT_EQ(reader.ReadString(" spaced key "), " value ");
  // A header without its closing bracket is skipped as a whole, so the section opened before it
  // stays current and receives the next key.
  EXPECT_EQ(reader.ReadString("after"), "unclosed");
  EXPECT_THROW(reader.ReadString(""), EStoreException);
  EXPECT_THROW(reader.ReadString("no equals sign"), EStoreException);
  reader.OpenSection("t");
  EXPECT_EQ(reader.ReadString("last"), "no line end");
}

TEST(StreamStore, LinesLongerThanABlockLoadWhole) {
  const std::string value(10000, 'v');
  // The 4090 line ends, the header and "k=" take 4096 bytes, so the value fills offsets 4096 to
  // 14095. The key after it shows that reading goes on in the right place.
  const std::string text = std::string(4090, '\n') + "[s]\nk=" + value + "\nnext=1";
  EXPECT_EQ(ReadValue(text, "s", "k"), value);
  EXPECT_EQ(ReadValue(text, "s", "next"), "1");
}

TEST(StreamStore, MissingKeysAndUnreadableValuesRaiseFailRead) {
  TMemoryStream stream("[]\nword=abc\nempty=\nnumber=12\n");
  TStreamStoreReader reader(stream);
  struct Row {
    const char* name;
    std::function<void()> read;
    std::string key;
  };
  const Row rows[] = {
      {"missing string", [&] { reader.ReadString("none"); }, "none"},
      {"missing bool", [&] { reader.ReadBool("none"); }, "none"},
      {"integer of a word", [&] { reader.ReadInteger("word"); }, "word"},
      {"int64 of nothing", [&] { reader.ReadInt64("empty"); }, "empty"},
      {"float of a word", [&] { reader.ReadFloat("word"); }, "word"},
      {"currency of a word", [&] { reader.ReadCurrency("word"); }, "word"},
      {"date of a word", [&] { reader.ReadDateTime("word"); }, "word"},
      {"binary size of a missing key", [&] { reader.GetDataSize("none"); }, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      row.read();
      ADD_FAILURE() << "no exception";
    } catch (const EStoreException& e) {
      // The message names the key alone, whether it is missing or holds text that does not
      // convert.
      EXPECT_EQ(e.Message(), FailMessage(row.key));
    }
  }
  // The Def form turns both failures, a missing key and an unreadable value, into the given
  // default.
  EXPECT_EQ(ReadIntegerDef(reader, "word", 7), 7);
  EXPECT_EQ(ReadIntegerDef(reader, "none", 7), 7);
  EXPECT_EQ(ReadIntegerDef(reader, "number", 7), 12);
}

// The value is compared as text and not as a number. Hence " 0" with its space, an empty value and
// even "false" all read as true.
TEST(StreamStore, BoolIsTrueUnlessExactlyZero) {
  TMemoryStream stream("[]\nzero=0\none=1\nempty=\nword=false\nspaced= 0\n");
  TStreamStoreReader reader(stream);
  EXPECT_FALSE(reader.ReadBool("zero"));
  EXPECT_TRUE(reader.ReadBool("one"));
  EXPECT_TRUE(reader.ReadBool("empty"));
  EXPECT_TRUE(reader.ReadBool("word"));
  EXPECT_TRUE(reader.ReadBool("spaced"));
}

TEST(StreamStore, NumbersAreWrittenInTheCFormAndLocaleFormsAreRead) {
  TDateTime date;
  // Day and month are both 12, so the date reads the same in either order, and the seconds are 0
  // because the locale form below leaves them out.
  ASSERT_TRUE(EncodeDateTime({2026, 12, 12, 9, 5, 0, 0}, date));
  const std::string text = WrittenText([&](TStreamStoreWriter& w) {
    w.WriteFloat("f", 2.5);
    // A currency counts ten-thousandths, so 125000 stands for 12.5.
    w.WriteCurrency("c", TCurrency{125000});
    w.WriteDateTime("d", date);
  });
  EXPECT_EQ(text, "[]\r\nc=12.5\r\nd=2026/12/12 09:05:00\r\nf=2.5\r\n\r\n");

  // The second section holds the same three values with decimal commas and a dotted date, so one
  // set of checks serves both forms.
  TMemoryStream stream(text + "[locale]\nf=2,5\nc=12,5\nd=12.12.2026 09:05\n");
  TStreamStoreReader reader(stream);
  for (const char* section : {"", "locale"}) {
    SCOPED_TRACE(*section ? section : "C form");
    reader.OpenSection(section);
    EXPECT_EQ(reader.ReadFloat("f"), 2.5);
    EXPECT_EQ(reader.ReadCurrency("c").scaled, 125000);
    // The date passes through text and a floating-point value, so it is compared with a small
    // tolerance and not for equality.
    EXPECT_NEAR(reader.ReadDateTime("d").value, date.value, 1e-9);
  }
}

TEST(StreamStore, BinaryDataIsUpperCaseHex) {
  const unsigned char bytes[] = {0x00, 0x1F, 0xAB, 0xFF};
  const std::string text = WrittenText([&](TStreamStoreWriter& w) { w.WriteBinaryData("bin", bytes, 4); });
  EXPECT_EQ(text, "[]\r\nbin=001FABFF\r\n\r\n");

  TMemoryStream stream(text + "[hand]\nlower=abcd\nbad=01zz02\nodd=123\n");
  TStreamStoreReader reader(stream);
  unsigned char buffer[8] = {};
  EXPECT_EQ(reader.GetDataSize("bin"), 4);
  // The text does not record what kind of value was written, so the type is unknown even for data
  // from WriteBinaryData.
  EXPECT_EQ(reader.GetDataType("bin"), TStoreDataType::Unknown);
  ASSERT_EQ(reader.ReadBinaryData("bin", buffer, 8), 4);
  EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 4), std::vector<unsigned char>(bytes, bytes + 4));
  // The size argument limits the copy: a smaller buffer receives the first bytes and the count of
  // those, without an error.
  EXPECT_EQ(reader.ReadBinaryData("bin", buffer, 2), 2);
  EXPECT_EQ(reader.ReadBinaryData("bin", buffer, 0), 0);

  reader.OpenSection("hand");
  ASSERT_EQ(reader.ReadBinaryData("lower", buffer, 8), 2);
  EXPECT_EQ(buffer[0], 0xAB);
  EXPECT_EQ(buffer[1], 0xCD);
  // Reading stops at the first pair that is not hex, so "01zz02" yields the one byte 01 and the
  // valid 02 after it is not reached.
  EXPECT_EQ(reader.ReadBinaryData("bad", buffer, 8), 1);
  // A digit without a partner is ignored, so "123" gives just the byte 12, and GetDataSize agrees
  // with that count.
  EXPECT_EQ(reader.ReadBinaryData("odd", buffer, 8), 1);
  EXPECT_EQ(reader.GetDataSize("odd"), 1);
}

TEST(StreamStore, WideStringsEscapeNonAsciiUnitsAndTheHashSign) {
  // The last character lies outside the 16-bit range and is held as two units, D83D and DE00, each
  // of which is escaped by itself. The hash sign opens an escape, so it has to be written as one
  // too.
  const std::u16string value = u"a#b表\U0001F600";
  const std::string text = WrittenText([&](TStreamStoreWriter& w) { w.WriteWideString("w", value); });
  EXPECT_EQ(text, "[]\r\nw=a#0023b#8868#D83D#DE00\r\n\r\n");

  TMemoryStream stream(text + "[hand]\nlower=#8a68\nbad=x#00G1y\nend=z#12\n");
  TStreamStoreReader reader(stream);
  EXPECT_EQ(reader.ReadWideString("w"), value);
  reader.OpenSection("hand");
  EXPECT_EQ(reader.ReadWideString("lower"), u"\x8A68");
  // The escape ends at the bad digit, which is dropped with the hash sign and the two zeros; "1y"
  // is then ordinary text.
  EXPECT_EQ(reader.ReadWideString("bad"), u"x1y");
  // An escape cut off by the end of the value yields nothing, so the 12 is lost.
  EXPECT_EQ(reader.ReadWideString("end"), u"z");
}

TEST(StreamStore, ReadingAnAbsentSectionFindsNoKeys) {
  TMemoryStream stream("[s]\nk=v\n");
  TStreamStoreReader reader(stream);
  reader.OpenSection("other");
  // The name of the section is kept although the file does not contain it.
  EXPECT_EQ(reader.SectionName(), "other");
  EXPECT_THROW(reader.ReadString("k"), EStoreException);
}

TEST(StreamStore, RandomBytesNeverBreakTheReaderAndValidLinesStillLoad) {
  // The fixed seed gives the same generator sequence on each run, so a failing round can be
  // repeated by its number.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string text;
    for (int chunk = 0; chunk < 8; ++chunk) {
      const int n = length(random);
      for (int i = 0; i < n; ++i) text += static_cast<char>(byte(random));
      // The leading line end closes whatever line the random bytes left open, so the header starts
      // a line of its own.
      text += "\n[sec" + std::to_string(chunk) + "]\nkey=value" + std::to_string(chunk) + "\n";
    }
    TMemoryStream stream(text);
    TStreamStoreReader reader(stream);
    for (int chunk = 0; chunk < 8; ++chunk) {
      reader.OpenSection("sec" + std::to_string(chunk));
      EXPECT_EQ(reader.ReadString("key"), "value" + std::to_string(chunk));
      unsigned char buffer[4];
      // The results do not matter here; "value0" is neither hex data nor an escaped string, and
      // the calls merely have to return without an exception.
      reader.ReadBinaryData("key", buffer, 4);
      reader.ReadWideString("key");
    }
  }
}

}  // namespace
}  // namespace qm
