/*
 * Checks the bridge between TDataObject and Qt's QMimeData in both directions, then the clipboard
 * and drag calls that carry such objects. SampleObject plays the program's own data: it announces
 * three formats and counts its renderings, so a test can tell a fresh rendering from a kept one.
 * TDataObjectMime presents an object as MIME data; DataObjectFromMime goes the other way and gives
 * back the original object if there is one inside. Two text formats share the type text/plain, so
 * their order and the fallback between them matter.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "platform/gui/Clipboard.h"
#include "platform/gui/ClipboardFormats.h"
#include "platform/gui/DataObjectMime.h"
#include "platform/gui/DragDrop.h"
#include "platform/gui/MimeDataObject.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/gui/FormatEtcOf.h"

namespace qm {
namespace {

using test::Format;

// Registered before the tests run, because a private MIME type maps back to a format only if its
// name is known.
const uint16_t kPrivate = RegisterClipboardFormat("CF_TESTPRIVATE");
const QString kPrivateMime = QString(kPrivateMimePrefix) + "CF_TESTPRIVATE";

// Offers a private stream, Unicode text and plain text, counting renderings per format.
class SampleObject : public TDataObject {
public:
  SampleObject()
      : TDataObject({Format(kPrivate, TYMED_ISTREAM), Format(CF_UNICODETEXT, TYMED_HGLOBAL),
                     Format(CF_TEXT, TYMED_HGLOBAL)}) {}
  // Counts requests per format, including those that fail.
  std::map<uint16_t, int> renders;
  bool unicodeFails = false;
  // How many private renderings are still to fail. A failing call takes one off, so 1 means one
  // failure and then success.
  int privateFailures = 0;

protected:
  HRESULT RenderData(const TFormatEtc& format, TStgMedium& medium) override {
    ++renders[format.Format];
    if (format.Format == kPrivate) {
      // The first comparison keeps the counter from dropping below 0 on later calls.
      if (privateFailures > 0 && privateFailures-- > 0) return E_FAIL;
      medium.Tymed = TYMED_ISTREAM;
      // The length is given because the third byte is zero; from the literal alone the string
      // would end after two bytes.
      medium.Stream = std::make_shared<TMemoryStream>(std::string("\x01\x02\x00\x03", 4));
    } else if (format.Format == CF_UNICODETEXT) {
      if (unicodeFails) return E_FAIL;
      medium.Tymed = TYMED_HGLOBAL;
      // The pairs are little-endian UTF-16. A reader must stop at the zero pair, so the "z" may
      // not appear in the text.
      medium.Global = std::string("a\0\x22\x6f\0\0z\0", 8);  // "a", U+6F22, terminator, then junk
    } else {
      medium.Tymed = TYMED_HGLOBAL;
      // Ten bytes with the zero after the fifth: only "plain" may come back as text.
      medium.Global = std::string("plain\0junk", 10);
    }
    return S_OK;
  }
};

TEST(ClipboardFormats, NamesRegisterOnceAndMapToMimeTypes) {
  EXPECT_GE(kPrivate, 0xC000);
  // The name differs only in case, so it finds the existing number.
  EXPECT_EQ(RegisterClipboardFormat("cf_testprivate"), kPrivate);
  EXPECT_EQ(ClipboardFormatName(kPrivate), "CF_TESTPRIVATE");
  EXPECT_EQ(MimeTypeOfFormat(kPrivate), kPrivateMime);
  EXPECT_EQ(MimeTypeOfFormat(CF_TEXT), "text/plain");
  EXPECT_EQ(MimeTypeOfFormat(CF_UNICODETEXT), "text/plain");
  EXPECT_EQ(MimeTypeOfFormat(CF_HDROP), "text/uri-list");
  // Unicode comes first, so the richer text is preferred to the plain one.
  EXPECT_EQ(FormatsOfMimeType("text/plain"), (std::vector<uint16_t>{CF_UNICODETEXT, CF_TEXT}));
  EXPECT_EQ(FormatsOfMimeType(kPrivateMime), std::vector<uint16_t>{kPrivate});
  EXPECT_TRUE(FormatsOfMimeType(QString(kPrivateMimePrefix) + "SOMETHING_ELSE").empty());
  EXPECT_TRUE(FormatsOfMimeType("image/png").empty());
}

TEST(DataObjectMime, FormatsAreRenderedOnTheFirstRequestOnly) {
  auto object = std::make_shared<SampleObject>();
  TDataObjectMime mime(object);
  // Three formats give two types, as both text formats fold into text/plain. Listing them must not
  // render anything.
  EXPECT_EQ(mime.formats(), (QStringList{kPrivateMime, "text/plain"}));
  EXPECT_TRUE(object->renders.empty());
  EXPECT_EQ(mime.text(), QString::fromUtf16(u"a\u6f22"));
  // The second request must be answered from the kept data: the count stays at 1, and the plain
  // text is not rendered at all.
  EXPECT_EQ(mime.text(), QString::fromUtf16(u"a\u6f22"));
  EXPECT_EQ(object->renders[CF_UNICODETEXT], 1);
  EXPECT_EQ(object->renders[CF_TEXT], 0);
  EXPECT_EQ(mime.data(kPrivateMime), QByteArray("\x01\x02\x00\x03", 4));
  EXPECT_EQ(DataObjectFromMime(&mime), object);
}

TEST(DataObjectMime, AFormatThatFailedToRenderIsAskedForAgain) {
  auto object = std::make_shared<SampleObject>();
  object->privateFailures = 1;
  TDataObjectMime mime(object);
  // A failure gives empty data but must not be kept as the answer; the second request renders
  // again, which makes the count 2.
  EXPECT_TRUE(mime.data(kPrivateMime).isEmpty());
  EXPECT_EQ(mime.data(kPrivateMime), QByteArray("\x01\x02\x00\x03", 4));
  EXPECT_EQ(object->renders[kPrivate], 2);
}

TEST(DataObjectMime, PlainTextStandsInWhenUnicodeTextCannotBeRendered) {
  auto object = std::make_shared<SampleObject>();
  object->unicodeFails = true;
  TDataObjectMime mime(object);
  EXPECT_EQ(mime.text(), "plain");
}

TEST(MimeDataObject, DesktopDataIsOfferedInOurFormats) {
  QMimeData mime;
  mime.setText(QString::fromUtf16(u"漢字a"));
  mime.setData(kPrivateMime, QByteArray("\x05\x00", 2));
  mime.setData(QString(kPrivateMimePrefix) + "UNKNOWN", "x");
  auto object = DataObjectFromMime(&mime);
  std::vector<uint16_t> offered;
  for (const TFormatEtc& f : object->Formats()) offered.push_back(f.Format);
  // The single text/plain entry becomes two formats. The type ending in UNKNOWN drops out because
  // no format has that name.
  EXPECT_EQ(offered, (std::vector<uint16_t>{CF_UNICODETEXT, CF_TEXT, kPrivate}));

  TStgMedium medium;
  ASSERT_EQ(object->GetData(Format(CF_UNICODETEXT, TYMED_HGLOBAL), medium), S_OK);
  // Three characters and a zero pair make four units, or 8 bytes. The literal is split before "a"
  // because the hex escape would otherwise take that letter as another digit.
  EXPECT_EQ(medium.Global, std::string("\x22\x6f\x57\x5b" "a\0\0\0", 8));
  ASSERT_EQ(object->GetData(Format(CF_TEXT, TYMED_HGLOBAL), medium), S_OK);
  EXPECT_EQ(medium.Global, std::string("漢字a") + '\0');
  ASSERT_EQ(object->GetData(Format(kPrivate, TYMED_ISTREAM), medium), S_OK);
  EXPECT_EQ(medium.Tymed, TYMED_ISTREAM);
  EXPECT_EQ(medium.Bytes(), std::string("\x05\x00", 2));
  // The same private bytes can be had as a stream or as a memory block, whereas text is refused as
  // a stream below.
  ASSERT_EQ(object->GetData(Format(kPrivate, TYMED_HGLOBAL), medium), S_OK);
  EXPECT_EQ(medium.Global, std::string("\x05\x00", 2));
  EXPECT_EQ(object->GetData(Format(CF_TEXT, TYMED_ISTREAM), medium), DV_E_FORMATETC);
}

TEST(MimeDataObject, DroppedFilesAreTheLocalFilesOfTheList) {
  QMimeData mime;
  // Of the four lines only two give files: the comment and the http address are skipped. %20
  // becomes a space, and %FF becomes the raw byte FF, which is not valid UTF-8 and must still come
  // through unchanged.
  mime.setData("text/uri-list",
               "# a comment\r\nfile:///tmp/a%20b.pl\r\nhttp://example.invalid/x.pl\r\nfile:///tmp/%FF.pl\r\n");
  auto object = DataObjectFromMime(&mime);
  TStgMedium medium;
  ASSERT_EQ(object->GetData(Format(CF_HDROP, TYMED_HGLOBAL), medium), S_OK);
  EXPECT_EQ(DroppedFiles(medium),
            (std::vector<std::filesystem::path>{"/tmp/a b.pl", std::string("/tmp/\xFF.pl")}));
}

TEST(Clipboard, OurObjectComesBackItselfAndAFlushLeavesItsRenderedData) {
  auto object = std::make_shared<SampleObject>();
  ASSERT_EQ(OleSetClipboard(object), S_OK);
  EXPECT_EQ(OleGetClipboard(), object);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"a\u6f22"));
  // Flushing puts rendered data in place of the live object, so a different object answers
  // afterwards with the same bytes.
  ASSERT_EQ(OleFlushClipboard(), S_OK);
  std::shared_ptr<TDataObject> flushed = OleGetClipboard();
  ASSERT_TRUE(flushed);
  EXPECT_NE(flushed, object);
  TStgMedium medium;
  ASSERT_EQ(flushed->GetData(Format(kPrivate, TYMED_ISTREAM), medium), S_OK);
  EXPECT_EQ(medium.Bytes(), std::string("\x01\x02\x00\x03", 4));
  // Empties the clipboard, which would otherwise carry the data into later tests.
  OleSetClipboard(nullptr);
  EXPECT_EQ(OleGetClipboard(), nullptr);
}

TEST(DragSource, EscapeCancelsADrag) {
  QWidget source;
  source.resize(40, 40);
  source.show();
  TDropSource dropSource;
  // Escape, once the drag loop runs.
  QTimer::singleShot(0, &source, [&] {
    QKeyEvent* escape = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::postEvent(&source, escape);
  });
  // Starts as a move, so finding DROPEFFECT_NONE afterwards proves that the cancelled drag reset
  // it.
  uint32_t effect = DROPEFFECT_MOVE;
  EXPECT_EQ(DoDragDrop(std::make_shared<SampleObject>(), dropSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &source,
                       effect),
            DRAGDROP_S_CANCEL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
}

}  // namespace
}  // namespace qm
