// Editor text on the real X clipboard, read back by another program (xclip).
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include "editor/window/MOXClipText.h"
#include "editor/window/MOXClipboardDataObject.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/ClipboardFormats.h"
#include "platform/rtl/MemoryStream.h"

namespace qm {
namespace {

// Runs xclip while our event loop keeps answering the selection requests it makes. Bounded:
// a reader that hangs is killed and the test fails.
QByteArray Xclip(const QStringList& arguments, const QByteArray& input = {}) {
  // Failures here are recorded with ADD_FAILURE, which does not stop the calling test. The empty
  // result then fails the caller's comparisons too.
  QProcess xclip;
  xclip.start("xclip", arguments);
  if (!xclip.waitForStarted(10000)) {
    ADD_FAILURE() << "xclip did not start";
    return {};
  }
  if (!input.isEmpty()) xclip.write(input);
  // With -i, xclip reads its input up to the end of the stream, so the channel must be closed or
  // it would wait for more until the deadline.
  xclip.closeWriteChannel();
  QDeadlineTimer deadline(20000);
  // The two short waits take turns. While this process owns the clipboard, xclip gets its data
  // only if our event loop answers, so one long waitForFinished would leave both sides waiting for
  // each other.
  while (xclip.state() != QProcess::NotRunning && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    xclip.waitForFinished(10);
  }
  if (xclip.state() != QProcess::NotRunning) {
    xclip.kill();
    xclip.waitForFinished(5000);
    ADD_FAILURE() << "xclip " << arguments.join(' ').toStdString() << " did not finish";
    return {};
  }
  EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  return xclip.readAllStandardOutput();
}

// The special target TARGETS gives the list of offered formats, any other target the data in that
// format.
QByteArray ReadTarget(const QString& target) { return Xclip({"-o", "-selection", "clipboard", "-t", target}); }

// A skip in SetUp keeps the test body from running, so the tests below can rely on an X clipboard
// and on xclip being there.
class ClipboardOnX11 : public testing::Test {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs a real X server (run under xvfb-run)";
    if (QStandardPaths::findExecutable("xclip").isEmpty()) GTEST_SKIP() << "xclip is not installed";
  }
};

// The same object is read under three names: the private one, which must decode back to the exact
// UTF-16 text, and two plain ones, which must arrive as UTF-8.
TEST_F(ClipboardOnX11, StreamTextIsReadAsOurFormatAndAsPlainText) {
  const std::u16string text = u"my $x = \"漢字\";\nprint $x;\n";
  OleSetClipboard(std::make_shared<TMOXClipboardDataObject>(std::make_shared<TMemoryStream>(EncodePlaneText(text)),
                                                            false));
  const QString privateType = QString(kPrivateMimePrefix) + "CF_MOXPLANETEXT";
  const QByteArray targets = ReadTarget("TARGETS");
  EXPECT_TRUE(targets.contains(privateType.toUtf8())) << targets.toStdString();
  const QByteArray ours = ReadTarget(privateType);
  // The view is given its size explicitly, so a zero byte in the encoded data would not cut it
  // short.
  EXPECT_EQ(DecodePlaneText(std::string_view(ours.constData(), static_cast<size_t>(ours.size()))), text);
  EXPECT_EQ(QString::fromUtf8(ReadTarget("text/plain")), QString::fromStdU16String(text));
  EXPECT_EQ(QString::fromUtf8(ReadTarget("UTF8_STRING")), QString::fromStdU16String(text));
}

TEST_F(ClipboardOnX11, BoxTextIsReadAsOurFormatAndAsLines) {
  const std::vector<std::u16string> rows{u"ab", u"", u"漢字"};
  OleSetClipboard(std::make_shared<TMOXClipboardDataObject>(std::make_shared<TMemoryStream>(EncodeRectText(rows)),
                                                            true));
  const QByteArray ours = ReadTarget(QString(kPrivateMimePrefix) + "CF_MOXRECTTEXT");
  EXPECT_EQ(DecodeRectText(std::string_view(ours.constData(), static_cast<size_t>(ours.size()))), rows);
  // The plain form joins the rows with line feeds and adds none after the last. The empty middle
  // row stays as a blank line.
  EXPECT_EQ(QString::fromUtf8(ReadTarget("text/plain")), QString::fromUtf16(u"ab\n\n漢字"));
}

TEST_F(ClipboardOnX11, TextAnotherProgramCopiedArrivesAsUnicodeText) {
  // xclip -i leaves a background process that goes on offering the text, so this call can return
  // while the selection is still served.
  Xclip({"-i", "-selection", "clipboard", "-t", "UTF8_STRING"}, QString::fromUtf16(u"外から").toUtf8());
  // Our view of the clipboard catches up once the owner change has arrived.
  QDeadlineTimer deadline(10000);
  std::shared_ptr<TDataObject> pasted;
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asking for the text may serve events itself, so the data object is taken only afterwards.
    if (QGuiApplication::clipboard()->text() != QString::fromUtf16(u"外から")) continue;
    pasted = OleGetClipboard();
    break;
  }
  // Null here means the text did not arrive within the deadline, and stopping avoids using the
  // null pointer below.
  ASSERT_TRUE(pasted);
  TStgMedium medium;
  ASSERT_EQ(pasted->GetData({CF_UNICODETEXT, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, medium), S_OK);
  EXPECT_EQ(medium.Global, UnicodeTextBlock(u"外から"));
}

}  // namespace
}  // namespace qm
