// The file and text drop targets over data as the desktop hands it over: URI lists and text.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMimeData>
#include <QUrl>

#include "platform/gui/KeyState.h"
#include "platform/gui/DataObjectMime.h"
#include "platform/gui/MimeDataObject.h"
#include "tests/support/TestEnvironment.h"
#include "ui/FileDropTarget.h"
#include "ui/TextDropTarget.h"

namespace qm {
namespace {

using TLines = std::vector<std::string>;

// What the targets hand their owner.
class TDropTestReceiver {
public:
  bool Veto = false;
  int Asked = 0;
  // One entry for each delivery, so a delivered empty list can be told from no delivery at all.
  std::vector<TLines> Drops;

  void QueryDrop(TObject* /*sender*/, bool& accept) {
    ++Asked;
    // The target has to ask with accept already true, so a handler that agrees need not touch it.
    EXPECT_TRUE(accept);
    if (Veto) accept = false;
  }
  void Dropped(TObject* /*sender*/, const TLines& lines) { Drops.push_back(lines); }
};

// Text rendered exactly as given per format, without any terminator the test leaves out.
class TDropTestTextObject : public TDataObject {
public:
  // The base class is initialised before bytes_, so the formats are read from the map before it is
  // moved away.
  explicit TDropTestTextObject(std::map<uint16_t, std::string> bytes)
      : TDataObject(FormatsOf(bytes)), bytes_(std::move(bytes)) {}

protected:
  HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium) override {
    medium.Tymed = TYMED_HGLOBAL;
    // The offered formats are the keys of this same map, so a lookup for one of them succeeds;
    // at() would throw for another.
    medium.Global = bytes_.at(format.Format);
    return S_OK;
  }

private:
  static std::vector<TFormatEtc> FormatsOf(const std::map<uint16_t, std::string>& bytes) {
    std::vector<TFormatEtc> formats;
    // The index -1 stands for the whole content rather than a single page of it.
    for (const auto& [format, data] : bytes) formats.push_back({format, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return formats;
  }
  std::map<uint16_t, std::string> bytes_;
};

// Writes each unit with its low byte first and adds neither a byte order mark nor a terminator.
// U+6F22 becomes the bytes 22 6F.
std::string UTF16(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

class FileDropTargetTest : public ::testing::Test {
protected:
  FileDropTargetTest() {
    // The members declared further down are already built when this body runs, so the events can
    // be bound to the receiver here.
    target->OnQueryDrop = TFileDropTarget::TQueryDropEvent::Of<&TDropTestReceiver::QueryDrop>(&receiver);
    target->OnDropFiles = TFileDropTarget::TDropFilesEvent::Of<&TDropTestReceiver::Dropped>(&receiver);
    std::filesystem::create_directories(folder);
  }

  std::string MakeFile(const std::string& name) {
    test::WriteWholeFile(folder / name, "x");
    return (folder / name).string();
  }

  // A whole drag: enter, one move, drop; the effect the drop answered.
  uint32_t DragAndDrop(const QMimeData& mime, uint32_t keyState = MK_LBUTTON) {
    auto data = DataObjectFromMime(&mime);
    // The effect goes in as what the source allows and comes out as what the target chose. It is
    // set again before each call; otherwise an answer from one step would narrow the choice in the
    // next.
    uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->DragEnter(data, keyState, {}, effect);
    enterEffect = effect;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->DragOver(keyState, {}, effect);
    overEffect = effect;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    target->Drop(data, keyState, {}, effect);
    return effect;
  }

  std::filesystem::path folder = test::TestFolder() / "file-drops";
  // Declared before the target, so the receiver is destroyed after the fixture has let go of the
  // target that calls it.
  TDropTestReceiver receiver;
  std::shared_ptr<TFileDropTarget> target = std::make_shared<TFileDropTarget>();
  uint32_t enterEffect = 0, overEffect = 0;
};

TEST_F(FileDropTargetTest, LocalFilesThatExistArriveInTheirOrderAndOtherURIsAreLeftOut) {
  // The second name has a space and Japanese letters, which must survive the way through a file
  // URL.
  const std::string first = MakeFile("b.pl"), second = MakeFile("日本語 a.pl");
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(first)), QUrl("https://example.org/c.pl"),
                QUrl::fromLocalFile(QString::fromStdString((folder / "missing.pl").string())),
                QUrl::fromLocalFile(QString::fromStdString(second)), QUrl("ftp://host/d.pl")});
  // Shift asks for a move by the usual drag rules, but the answer stays copy, so the source has no
  // reason to remove its files.
  EXPECT_EQ(DragAndDrop(mime, MK_LBUTTON | MK_SHIFT), DROPEFFECT_COPY);
  EXPECT_EQ(enterEffect, DROPEFFECT_COPY);
  EXPECT_EQ(overEffect, DROPEFFECT_COPY);
  ASSERT_EQ(receiver.Drops.size(), 1u);
  EXPECT_EQ(receiver.Drops[0], (TLines{first, second}));
}

TEST_F(FileDropTargetTest, AListWithoutLocalFilesDeliversAnEmptyList) {
  QMimeData mime;
  mime.setUrls({QUrl("https://example.org/c.pl"), QUrl::fromLocalFile(QStringLiteral("/no/such/file.pl"))});
  DragAndDrop(mime);
  // Paths that do not exist and web addresses are dropped, yet the event still comes once. A
  // handler must therefore cope with an empty list.
  ASSERT_EQ(receiver.Drops.size(), 1u);
  EXPECT_TRUE(receiver.Drops[0].empty());
}

TEST_F(FileDropTargetTest, AVetoRefusesTheWholeDragAndTheDrop) {
  const std::string file = MakeFile("vetoed.pl");
  receiver.Veto = true;
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
  EXPECT_EQ(DragAndDrop(mime), DROPEFFECT_NONE);
  EXPECT_EQ(enterEffect, DROPEFFECT_NONE);
  EXPECT_EQ(overEffect, DROPEFFECT_NONE);
  // The owner is asked at the enter, the move and the drop; a veto at the enter does not spare the
  // later questions.
  EXPECT_EQ(receiver.Asked, 3);
  EXPECT_TRUE(receiver.Drops.empty());
}

TEST_F(FileDropTargetTest, TextWithoutAFileListIsNotTaken) {
  QMimeData mime;
  // The text is a path, but without a URL list it does not count as a file.
  mime.setText(QStringLiteral("/etc/hosts"));
  DragAndDrop(mime);
  EXPECT_EQ(enterEffect, DROPEFFECT_NONE);
  EXPECT_EQ(target->Current(), nullptr);
  EXPECT_TRUE(receiver.Drops.empty());
}

class TextDropTargetTest : public ::testing::Test {
protected:
  TextDropTargetTest() {
    target->OnDropText = TTextDropTarget::TDropTextEvent::Of<&TDropTestReceiver::Dropped>(&receiver);
  }

  // Enters and drops without a move in between. The result of the enter is kept aside, since the
  // effect is filled anew for the drop.
  uint32_t Drop(const std::shared_ptr<TDataObject>& data, uint32_t keyState = MK_LBUTTON) {
    uint32_t effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(data, keyState, {}, effect);
    enterEffect = effect;
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(data, keyState, {}, effect);
    return effect;
  }

  TDropTestReceiver receiver;
  std::shared_ptr<TTextDropTarget> target = std::make_shared<TTextDropTarget>();
  uint32_t enterEffect = 0;
};

TEST_F(TextDropTargetTest, DesktopTextArrivesAsUTF8LinesAlwaysAsACopy) {
  struct Row {
    const char* name;
    const char* text;
    TLines lines;
  } rows[] = {
      {"one line", "print 1;", {"print 1;"}},
      {"final LF adds no line", "a\nb\n", {"a", "b"}},
      {"no final line end", "a\nb", {"a", "b"}},
      {"CR LF and lone CR", "a\r\nb\rc", {"a", "b", "c"}},
      {"empty lines kept", "\n\nx", {"", "", "x"}},
      {"Japanese", "日本語の行\n二行目", {"日本語の行", "二行目"}},
  };
  // Plain, Shift and Ctrl drags must all answer copy. A source told that its text was moved would
  // delete it.
  for (const uint32_t keys : {MK_LBUTTON, MK_LBUTTON | MK_SHIFT, MK_LBUTTON | MK_CONTROL}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      // The receiver is shared by all rows, so old deliveries have to go before the next count.
      receiver.Drops.clear();
      QMimeData mime;
      mime.setText(QString::fromUtf8(row.text));
      EXPECT_EQ(Drop(DataObjectFromMime(&mime), keys), DROPEFFECT_COPY);
      EXPECT_EQ(enterEffect, DROPEFFECT_COPY);
      ASSERT_EQ(receiver.Drops.size(), 1u);
      EXPECT_EQ(receiver.Drops[0], row.lines);
    }
  }
}

// Unlike a file list without files, empty text raises no event. It is tried as an empty Qt string,
// as a lone two-byte terminator and as a format with no bytes.
TEST_F(TextDropTargetTest, EmptyTextDeliversNothing) {
  QMimeData mime;
  mime.setText(QString());
  Drop(DataObjectFromMime(&mime));
  Drop(std::make_shared<TDropTestTextObject>(std::map<uint16_t, std::string>{{CF_UNICODETEXT, std::string(2, '\0')}}));
  Drop(std::make_shared<TDropTestTextObject>(std::map<uint16_t, std::string>{{CF_TEXT, ""}}));
  EXPECT_TRUE(receiver.Drops.empty());
}

// Two-byte text wins when both formats are offered, so "ansi" does not appear among the results.
// The data's length is the outer limit for reading: five bytes, "ab" in UTF-16 and a stray 'c',
// give two units and the text "ab".
TEST_F(TextDropTargetTest, UnicodeIsTakenFirstAndEachFormatIsReadWithinItsData) {
  // Without any terminator: the reading stops at the data's end.
  Drop(std::make_shared<TDropTestTextObject>(
      std::map<uint16_t, std::string>{{CF_UNICODETEXT, UTF16(u"漢字\nx")}, {CF_TEXT, "ansi"}}));
  // An odd last byte is half a unit and left out; a zero ends the text early.
  Drop(std::make_shared<TDropTestTextObject>(
      std::map<uint16_t, std::string>{{CF_UNICODETEXT, UTF16(u"ab") + std::string(1, 'c')}}));
  // The length 7 keeps the bytes behind the zero in the data, so the target itself has to stop at
  // "ok".
  Drop(std::make_shared<TDropTestTextObject>(std::map<uint16_t, std::string>{{CF_TEXT, std::string("ok\0junk", 7)}}));
  Drop(std::make_shared<TDropTestTextObject>(std::map<uint16_t, std::string>{{CF_TEXT, "no end"}}));
  // Four drops give four deliveries in order, and the line feed in the first splits it into two
  // lines.
  EXPECT_EQ(receiver.Drops, (std::vector<TLines>{{"漢字", "x"}, {"ab"}, {"ok"}, {"no end"}}));
}

}  // namespace
}  // namespace qm
