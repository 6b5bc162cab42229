// The document interface on a real kernel: the stored text round trip, its refusal of counts
// that do not fit, copying one document into another, and what the host reads through it.
#include "editor/control/MOXDocInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/control/EditRecords.h"
#include "editor/control/PropertyStream.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/editor/control/KernelTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm::test {
namespace {

class DocInterface : public ::testing::Test, public KernelFixture {
protected:
  // KernelFixture is a base class, so its kernel exists before doc is built on it and is still
  // there when doc is destroyed.
  TMOXDocInterface doc{*kernel};
};

// A second window's document.
struct OtherDocument : KernelFixture {
  TMOXDocInterface doc{*kernel};
};

// Gives the raw bytes of the UTF-16 units in the machine's own byte order, two per unit and
// without a terminator.
std::string Units(std::u16string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Builds the stored form by hand: the count as four little-endian bytes, then the units. Stored(1,
// u"x") gives 01 00 00 00 78 00 on a little-endian machine. The count is not compared with the
// text, which lets the refusal tests pair a wrong count with real bytes.
std::string Stored(int32_t count, std::u16string_view text) {
  std::string bytes(4, '\0');
  StoreLittle32(count, reinterpret_cast<std::byte*>(bytes.data()));
  return bytes + Units(text);
}

// Writes the properties, rewinds and parses them again. The stream must end exactly where the list
// ends, so bytes left over behind it fail the calling test.
std::vector<TStreamedProperty> WrittenList(const TMOXDocInterface& doc) {
  TMemoryStream stream;
  doc.WriteProperties(stream);
  stream.SetPosition(0);
  std::vector<TStreamedProperty> list = ReadPropertyList(stream);
  EXPECT_EQ(stream.GetPosition(), stream.GetSize());
  return list;
}

int32_t CollectBytes(void* data, const void* buffer, int32_t count) {
  static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), static_cast<size_t>(count));
  return count;
}

struct NamedText {
  const char* name;
  std::u16string text;
};

// Lines of every end kind, longer in all than one in-memory replace holds.
std::u16string LongText() {
  std::u16string text;
  const char16_t* ends[] = {u"\r\n", u"\n", u"\r", u"\n\r"};
  // Each line begins with "line ", so a lone \r cannot meet a \n of the next line and turn into
  // another kind of end. The loop stops after the first line that takes the text past 70000 units.
  for (int i = 0; text.size() <= 70000; ++i) text += u"line " + std::u16string(i % 90, u'x') + ends[i % 4];
  return text;
}

// Shared by the round trip and the assignment tests, so a row added here is checked in both.
// U+20BB7 takes two UTF-16 units, which would expose a count made in characters.
const std::vector<NamedText>& Texts() {
  static const std::vector<NamedText> texts = {
      {"every kind of line end", u"one\r\ntwo\rthree\nfour\n\rfive"},
      {"ends with a line end", u"line\r\n"},
      {"surrogate pair and Japanese", u"\U00020BB7野家\r\n日本語"},
      {"empty", u""},
      {"more than one in-memory replace", LongText()},
  };
  return texts;
}

TEST_F(DocInterface, AnEmptyDocumentStoresNoProperty) {
  TMemoryStream stream;
  doc.WriteProperties(stream);
  // Without text there is no Document entry at all; the one zero byte is the end of the list.
  EXPECT_EQ(stream.ToString(), std::string(1, '\0'));
}

TEST_F(DocInterface, OneCharacterIsStoredAsCountOneAndTwoBytes) {
  SetText(u"x");
  const std::vector<TStreamedProperty> list = WrittenList(doc);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Name, "Document");
  EXPECT_EQ(list[0].Kind, TPropertyKind::Binary);
  // The length 6 is given because the literal holds zero bytes, at which a plain string
  // constructor would stop.
  EXPECT_EQ(list[0].Bytes, std::string("\x01\0\0\0x\0", 6));

  TMemoryStream data;
  doc.WriteData(data);
  EXPECT_EQ(data.ToString(), list[0].Bytes);
}

TEST_F(DocInterface, StoredTextComesBackUnchangedWithItsLineEnds) {
  for (const NamedText& row : Texts()) {
    SCOPED_TRACE(row.name);
    SetText(row.text);
    TMemoryStream list;
    doc.WriteProperties(list);
    TMemoryStream data;
    doc.WriteData(data);

    // Reading inserts in front of the text already there, so each form needs a fresh, empty
    // document for the comparison to hold.
    OtherDocument fromList;
    list.SetPosition(0);
    fromList.doc.ReadProperties(list);
    EXPECT_TRUE(fromList.Text() == row.text);
    EXPECT_EQ(fromList.doc.GetLineCount(), doc.GetLineCount());

    OtherDocument fromData;
    data.SetPosition(0);
    fromData.doc.ReadData(data);
    EXPECT_TRUE(fromData.Text() == row.text);
    EXPECT_EQ(data.GetPosition(), data.GetSize());
  }
}

TEST_F(DocInterface, ReadingInsertsTheStoredTextBeforeTheDocumentsOwn) {
  SetText(u"tail");
  TMemoryStream data(Stored(5, u"head\n"));
  doc.ReadData(data);
  EXPECT_TRUE(Text() == u"head\ntail");
}

TEST_F(DocInterface, DataWhoseCountDoesNotFitIsRefusedAndChangesNothing) {
  // Each row breaks the rule that twice as many bytes as the count says must follow it. 0x40000001
  // units need 0x80000002 bytes, more than a signed 32-bit number holds, so a size worked out in
  // that type would turn negative. A count of 3 needs 6 bytes and finds 4; the last row ends after
  // two of the count's own four bytes.
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"huge count", Stored(INT32_MAX, u"ab")},
      {"count whose bytes overflow 32 bits", Stored(0x40000001, u"ab")},
      {"negative count", Stored(-1, u"ab")},
      {"one unit more than the stream holds", Stored(3, u"ab")},
      {"half a unit short", Stored(1, u"") + "a"},
      {"count cut off", std::string("\x01\0", 2)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetText(u"keep\r\nme");
    const int32_t lines = doc.GetLineCount();
    TMemoryStream data(row.bytes);
    // Created after SetText, so it records only what ReadData causes.
    KernelRecorder seen(*kernel);
    EXPECT_THROW(doc.ReadData(data), EReadError);
    EXPECT_TRUE(seen.views.empty()) << "refused before the document starts a replace";
    EXPECT_TRUE(Text() == u"keep\r\nme");
    EXPECT_EQ(doc.GetLineCount(), lines);
    EXPECT_EQ(doc.GetCharCount(), 8);
  }
}

TEST_F(DocInterface, PropertyListsThatDisagreeWithTheirTextAreRefusedAndChangeNothing) {
  using TWrite = void (*)(TPropertyWriter&);
  // Here the bytes must match the count exactly: Stored(1, u"ab") carries four bytes of text where
  // the count allows two, and is refused.
  const struct {
    const char* name;
    TWrite write;
  } rows[] = {
      {"huge count", [](TPropertyWriter& w) { w.WriteBinary("Document", Stored(INT32_MAX, u"ab")); }},
      {"negative count", [](TPropertyWriter& w) { w.WriteBinary("Document", Stored(-2, u"ab")); }},
      {"bytes beyond the count", [](TPropertyWriter& w) { w.WriteBinary("Document", Stored(1, u"ab")); }},
      {"no count", [](TPropertyWriter& w) { w.WriteBinary("Document", "\x01"); }},
      {"not binary", [](TPropertyWriter& w) { w.WriteInteger("Document", 1); }},
      {"another property", [](TPropertyWriter& w) { w.WriteBinary("Text", Stored(1, u"a")); }},
      {"stored twice",
       [](TPropertyWriter& w) {
         // The first entry is valid by itself, yet its text may not remain in the document once
         // the second one is refused.
         w.WriteBinary("Document", Stored(1, u"a"));
         w.WriteBinary("Document", Stored(1, u"b"));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetText(u"keep");
    TMemoryStream list;
    TPropertyWriter writer(list);
    row.write(writer);
    // Ends the list properly, so the refusal comes from the property and not from a list that
    // breaks off.
    writer.WriteEnd();
    list.SetPosition(0);
    EXPECT_THROW(doc.ReadProperties(list), EReadError);
    EXPECT_TRUE(Text() == u"keep");
  }
}

TEST_F(DocInterface, AssigningReplacesTheDestinationTextCompletely) {
  for (const NamedText& row : Texts()) {
    SCOPED_TRACE(row.name);
    SetText(row.text);
    OtherDocument dest;
    dest.SetText(u"old text\r\nthat must go\n");
    doc.AssignTo(dest.doc);
    EXPECT_TRUE(dest.Text() == row.text);
    EXPECT_EQ(dest.doc.GetLineCount(), doc.GetLineCount());
    EXPECT_TRUE(Text() == row.text);
  }
}

TEST_F(DocInterface, AssigningADocumentToItselfKeepsItsText) {
  SetText(u"same\r\ntext");
  // Source and destination are one document here, so emptying the destination before the source
  // has been read would lose the text.
  doc.AssignTo(doc);
  EXPECT_TRUE(Text() == u"same\r\ntext");
}

TEST_F(DocInterface, ReadsLinesAndTextOfTheDocument) {
  kernel->SetReturnStyle(TReturnStyle::rsCRLF);
  SetText(u"ab\r\ncde\n");
  // The text after the last line end counts as a line even when it is empty. The character count
  // includes the ends at their own length: 2 + 2 + 3 + 1 = 8.
  EXPECT_EQ(doc.GetLineCount(), 3);
  EXPECT_EQ(doc.GetCharCount(), 8);
  EXPECT_EQ(doc.GetLineLength(0), 2);
  EXPECT_EQ(doc.GetLineLength(1), 3);
  EXPECT_EQ(doc.GetLineLength(2), 0);
  EXPECT_THROW(doc.GetLineLength(3), EMOXDocumentError);
  EXPECT_THROW(doc.GetLineLength(-1), EMOXDocumentError);

  char16_t buffer[8] = {};
  // The end position is exclusive: b, two units of line end, c and d make five. With room for two
  // units, b and \r would fit, but the copy stops after b.
  EXPECT_EQ(doc.GetText({0, 1}, {1, 2}, buffer, 8), 5);
  EXPECT_TRUE(std::u16string(buffer, 5) == u"b\r\ncd");
  EXPECT_EQ(doc.GetText({0, 1}, {1, 2}, buffer, 2), 1) << "a line end is never split";

  std::string all;
  doc.GetAllText(&CollectBytes, &all);
  EXPECT_EQ(all, Units(u"ab\r\ncde\n"));
}

TEST_F(DocInterface, MovePositionSaysWhetherTheWholeCountWasMoved) {
  kernel->SetReturnStyle(TReturnStyle::rsCRLF);
  SetText(u"ab\r\ncd");
  // When the full count cannot be moved, the result is false and the position is the farthest one
  // reached. A line end counts as two units but is passed only whole: one step from {0, 2} stays
  // there, two lead to {1, 0}. Going back three from {1, 0} spends two on the line end and one on
  // b.
  const struct {
    const char* name;
    TLinePosition from;
    int32_t count;
    bool whole;
    TLinePosition to;
  } rows[] = {
      {"into half a line end", {0, 2}, 1, false, {0, 2}},
      {"across a line end", {0, 2}, 2, true, {1, 0}},
      {"back across a line end", {1, 0}, -3, true, {0, 1}},
      {"past the end", {1, 0}, 10, false, {1, 2}},
      {"before the start", {0, 1}, -5, false, {0, 0}},
      {"no move", {1, 1}, 0, true, {1, 1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TLinePosition to{-1, -1};
    EXPECT_EQ(doc.MovePosition(row.from, row.count, to), row.whole);
    EXPECT_EQ(to, row.to);
  }
}

TEST_F(DocInterface, SavesAndLoadsThroughTheDocumentAndReportsFailure) {
  const auto path = TestFolder() / "doc-interface.txt";
  SetText(u"first\r\n日本\n");
  ASSERT_TRUE(doc.SaveToFile(path, TCharCode::ccUTF8n));
  EXPECT_EQ(ReadWholeFile(path), "first\r\n\xE6\x97\xA5\xE6\x9C\xAC\n");

  OtherDocument other;
  ASSERT_TRUE(other.doc.LoadFromFile(path, TCharCode::ccUTF8n, TCharCode::ccUnknown));
  EXPECT_TRUE(other.Text() == u"first\r\n日本\n");

  // A failed load still removes the text loaded before it, so a host cannot count on keeping the
  // old text.
  EXPECT_FALSE(other.doc.LoadFromFile(TestFolder() / "no-such-file.txt", TCharCode::ccUTF8n, TCharCode::ccUnknown));
  EXPECT_EQ(other.doc.GetCharCount(), 0);
  EXPECT_FALSE(doc.SaveToFile(TestFolder() / "no-such-folder" / "x.txt", TCharCode::ccUTF8n));

  doc.Clear();
  EXPECT_EQ(doc.GetCharCount(), 0);
  EXPECT_EQ(doc.GetLineCount(), 1);
}

TEST_F(DocInterface, BracketsAndTheModifiedFlagAreTheKernels) {
  KernelRecorder seen(*kernel);
  doc.BeginUpdate();
  doc.BeginUpdate();
  doc.BeginUndoGroup();
  EXPECT_EQ(kernel->UpdateNesting(), 2);
  EXPECT_EQ(kernel->UndoGroupNesting(), 1);
  doc.EndUndoGroup();
  doc.EndUpdate();
  doc.EndUpdate();
  EXPECT_EQ(kernel->UndoGroupNesting(), 0);
  // The two nested brackets send this pair once, for the outermost begin and end.
  EXPECT_EQ(seen.ViewCodes({519, 520}), (std::vector<int32_t>{519, 520}));

  EXPECT_FALSE(doc.GetModified());
  TEditTextRecorder& recorder = kernel->Recorder();
  // An edit recorded inside a step is enough to set the flag, although the document's text is not
  // touched.
  recorder.BeginStep();
  recorder.BeginEdit(TEditHeader{});
  recorder.EndEdit();
  recorder.EndStep();
  EXPECT_TRUE(doc.GetModified());
  doc.ClearModified();
  EXPECT_FALSE(doc.GetModified());
}

TEST_F(DocInterface, AttachReaderPointsTheReaderAtTheDocument) {
  TMOXGeneralDocReader reader;
  EXPECT_EQ(&doc.AttachReader(reader), &reader);
  EXPECT_EQ(reader.Document(), &kernel->Document());
}

}  // namespace
}  // namespace qm::test
