// The output page: every code decoded alike however the output was cut, against iconv; the mark
// of UTF-8 dropped only where the code has one; decoding again from the first byte when the code
// changes; a character cut off at the end of a run shown, not lost; output from another thread;
// a receiving page kept open, and a saved page no longer the one runs write to.
#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <QCoreApplication>

#include "editor/document/MOXDocument.h"
#include "editor/window/MOXWindowEx.h"
#include "ide/pages/LogFrame.h"
#include "tests/ide/pages/PageTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The UTF-8 text in the named encoding, as iconv writes it.
std::string Encode(const std::string& utf8, const char* encoding) {
  // iconv_open takes the target encoding first and the source second, so this converter reads
  // UTF-8 and writes the named encoding.
  iconv_t cd = iconv_open(encoding, "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << encoding;
  // Four output bytes for each UTF-8 byte, plus 16, leave room for two-byte units and for the
  // escape sequences of JIS. Were the buffer too small, iconv would fail and the expectation below
  // would report it.
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* at = out.data();
  size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &in, &inLeft, &at, &outLeft), static_cast<size_t>(-1)) << encoding;
  // Ends a JIS text back in ASCII.
  EXPECT_NE(iconv(cd, nullptr, nullptr, &at, &outLeft), static_cast<size_t>(-1)) << encoding;
  iconv_close(cd);
  // outLeft counts the bytes iconv did not use, so taking it from the size leaves exactly the
  // encoded text, without trailing zeros that would be fed as output.
  out.resize(out.size() - outLeft);
  return out;
}

std::u16string ToUtf16(const std::string& utf8) { return QString::fromUtf8(utf8).toStdU16String(); }

class LogFrameTest : public testing::Test, public test::TPageTestBase {
protected:
  void SetUp() override {
    page_ = std::make_unique<TLogFrame>();
    page_->MOXDocManager1().SetNewDocTitle("Output1");
  }
  void TearDown() override { page_.reset(); }

  // The size is passed along with the pointer, so zero bytes, which UTF-16 has in every ASCII
  // character, do not end the output early.
  void Feed(const std::string& bytes) { page_->Append(bytes.data(), static_cast<int64_t>(bytes.size())); }
  // Reads the whole document in two calls: the first, without a buffer, returns the length that
  // sizes the string, and the second fills it. The document must not change between them.
  std::u16string Text() const {
    TMOXDocument& document = page_->MOXWindowEx1().Config().Kernel().Document();
    const TLinePosition end = document.EndPosition();
    std::u16string text(static_cast<size_t>(document.GetText({0, 0}, end)), u'\0');
    document.GetText({0, 0}, end, text.data(), static_cast<int64_t>(text.size()));
    return text;
  }

  std::unique_ptr<TLogFrame> page_;
};

// Mixes kanji, full-width and half-width katakana and ASCII, so the length of a character changes
// within the text. In Shift_JIS, 表 and ソ also end in the byte 0x5C, which alone would be a
// backslash.
const std::string kJapaneseOutput = "表示ソフト：ｶﾀｶﾅ、漢字とABC 123";

TEST_F(LogFrameTest, EveryCodeDecodesAsIconvWhereverTheOutputIsCut) {
  struct Case {
    TCharCode Code;
    const char* Encoding;
  };
  const Case cases[] = {
      {TCharCode::ccSJIS, "SHIFT_JIS"},   {TCharCode::ccJIS, "ISO-2022-JP"}, {TCharCode::ccEUCJP, "EUC-JP"},
      {TCharCode::ccUTF16le, "UTF-16LE"}, {TCharCode::ccUTF16be, "UTF-16BE"}, {TCharCode::ccUTF8n, "UTF-8"},
  };
  // Half-width katakana have no place in ISO-2022-JP as iconv writes it.
  const std::string jisText = "表示ソフト：漢字とABC 123";
  for (const Case& c : cases) {
    const std::string& source = c.Code == TCharCode::ccJIS ? jisText : kJapaneseOutput;
    const std::string bytes = Encode(source, c.Encoding);
    // Both ends are included: cut 0 and cut bytes.size() each make one of the two pieces empty,
    // and the cuts between them split every multi-byte character and JIS escape sequence at every
    // byte.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      page_->Clear();
      page_->SetOutputCharCode(c.Code);
      page_->SetReceiving(true);
      Feed(bytes.substr(0, cut));
      Feed(bytes.substr(cut));
      // The run is ended before comparing, so bytes the decoder still held back would show up as
      // extra text.
      page_->SetReceiving(false);
      ASSERT_EQ(Text(), ToUtf16(source)) << c.Encoding << " cut after byte " << cut;
    }
  }
}

TEST_F(LogFrameTest, OnlyUtf8WithMarkDropsALeadingMark) {
  const std::string marked = "\xEF\xBB\xBF" + kJapaneseOutput;
  // Cuts 0 to 3 fall before, inside and right after the three-byte mark, and cut 4 falls one byte
  // into the first character. The mark must be recognised even when it arrives in two pieces.
  for (size_t cut = 0; cut <= 4; ++cut) {
    page_->Clear();
    page_->SetOutputCharCode(TCharCode::ccUTF8);
    Feed(marked.substr(0, cut));
    Feed(marked.substr(cut));
    EXPECT_EQ(Text(), ToUtf16(kJapaneseOutput)) << "cut after byte " << cut;
  }
  // Nothing is fed again here: the text is decoded anew from the stored bytes, so the mark dropped
  // above must still be among them and now appears as U+FEFF.
  page_->SetOutputCharCode(TCharCode::ccUTF8n);
  EXPECT_EQ(Text(), u"\uFEFF" + ToUtf16(kJapaneseOutput)) << "without mark every byte is text";
}

TEST_F(LogFrameTest, AChangedCodeDecodesTheWholeOutputAgainFromTheFirstByte) {
  page_->SetOutputCharCode(TCharCode::ccSJIS);
  const std::string euc = Encode(kJapaneseOutput, "EUC-JP");
  // One byte per call makes the decoder carry an unfinished character from one append to the next.
  for (char byte : euc) Feed(std::string(1, byte));
  // Proves the first decoding was wrong, so the match after the change can only come from decoding
  // again.
  EXPECT_NE(Text(), ToUtf16(kJapaneseOutput)) << "EUC-JP read as Shift_JIS";
  page_->SetOutputCharCode(TCharCode::ccEUCJP);
  EXPECT_EQ(Text(), ToUtf16(kJapaneseOutput));
  EXPECT_EQ(page_->MOXDocManager1().CharCode(), TCharCode::ccEUCJP);
  EXPECT_EQ(page_->SaveCharCode(), TCharCode::ccEUCJP);
  // The size counts received bytes, not characters, and decoding a second time must not add to it.
  EXPECT_EQ(page_->ReceivedSize(), static_cast<int64_t>(euc.size()));
  Feed(Encode("続き", "EUC-JP"));
  EXPECT_EQ(Text(), ToUtf16(kJapaneseOutput + "続き")) << "later output in the new code";
}

TEST_F(LogFrameTest, ALargeOutputDecodesAgainWholeAcrossItsReadingPieces) {
  // Three-byte characters after one ASCII byte: pieces of 64 KiB cut characters apart.
  std::string utf8;
  while (utf8.size() < 3 * 64 * 1024) utf8 += "a漢字かな\n";
  // A line takes 14 bytes in UTF-8 but 10 here, so 14044 lines give 140440 bytes. A piece ending
  // at 65536 stops 6 bytes into a line, between the two bytes of か, and one ending at 131072 stops
  // 2 bytes in, splitting 漢.
  const std::string sjis = Encode(utf8, "SHIFT_JIS");
  page_->SetOutputCharCode(TCharCode::ccEUCJP);
  for (size_t at = 0; at < sjis.size(); at += 4096) Feed(sjis.substr(at, 4096));
  page_->SetOutputCharCode(TCharCode::ccSJIS);
  const std::u16string expected = ToUtf16(utf8);
  const std::u16string text = Text();
  // The document may end its lines its own way; the characters between them must all be there.
  std::u16string withoutEnds;
  // The expected text has only line feeds, so dropping carriage returns makes the comparison hold
  // for either line end.
  for (char16_t unit : text)
    if (unit != u'\r') withoutEnds += unit;
  // Compared inside EXPECT_TRUE so that a failure prints two counts instead of two texts of more
  // than 80000 units.
  EXPECT_TRUE(withoutEnds == expected) << "decoded " << withoutEnds.size() << " of " << expected.size() << " units";
}

TEST_F(LogFrameTest, CodeZeroIsShiftJis) {
  // Another code is set first, so the Shift_JIS found below must come from setting ccUnknown and
  // not from a page still at its default.
  page_->SetOutputCharCode(TCharCode::ccEUCJP);
  page_->SetOutputCharCode(TCharCode::ccUnknown);
  EXPECT_EQ(page_->MOXDocManager1().CharCode(), TCharCode::ccSJIS);
  Feed(Encode(kJapaneseOutput, "SHIFT_JIS"));
  EXPECT_EQ(Text(), ToUtf16(kJapaneseOutput));
}

TEST_F(LogFrameTest, TheEndOfARunShowsACharacterItsOutputCutOff) {
  page_->SetOutputCharCode(TCharCode::ccUTF8n);
  page_->SetReceiving(true);
  // E6 BC are the first two of the three bytes of 漢, so the character stays incomplete.
  Feed("ab\xE6\xBC");
  EXPECT_EQ(Text(), u"ab") << "the rest may still come";
  page_->SetReceiving(false);
  const std::u16string text = Text();
  // Only the presence of something after "ab" is required; what stands in for the cut character is
  // left open.
  ASSERT_GT(text.size(), 2u) << "the cut character was lost";
  EXPECT_EQ(text.substr(0, 2), u"ab");
}

TEST_F(LogFrameTest, OutputFromAnotherThreadIsAppendedOnThePagesThread) {
  page_->SetOutputCharCode(TCharCode::ccUTF8n);
  const std::string bytes = kJapaneseOutput;
  std::thread writer([&] {
    // The pointer is to the loop variable, which changes with the next byte, so Append has to take
    // the data before it returns, even though the text is added later on another thread.
    for (char byte : bytes) page_->Append(&byte, 1);
  });
  writer.join();
  // Joining the writer delivers nothing by itself: the appends arrive as this thread handles its
  // events. The limit of 1000 rounds turns lost output into a failed comparison instead of an
  // endless wait.
  for (int i = 0; i < 1000 && page_->ReceivedSize() < static_cast<int64_t>(bytes.size()); ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(Text(), ToUtf16(kJapaneseOutput));
}

TEST_F(LogFrameTest, AReceivingPageCannotCloseOrSaveAsAndNeverAsksOrSavesInPlace) {
  EXPECT_FALSE(page_->CanSave());
  EXPECT_TRUE(page_->CanClose());
  EXPECT_TRUE(page_->CanSaveAs());
  page_->SetReceiving(true);
  EXPECT_FALSE(page_->CanClose());
  EXPECT_FALSE(page_->CanSaveAs());
  Feed("output");
  EXPECT_FALSE(page_->IsModified()) << "closing never asks";
  page_->SetReceiving(false);
  EXPECT_TRUE(page_->CanClose());
  EXPECT_TRUE(page_->CanSaveAs());
  EXPECT_FALSE(page_->IsModified());
}

TEST_F(LogFrameTest, TheCaptionMarksAReceivingPage) {
  page_->Attached("Output1");
  ASSERT_NE(page_->Window(), nullptr);
  EXPECT_EQ(page_->Window(), OutputWindow()) << "the output window by default";
  page_->ShowPage(false);
  page_->SetReceiving(true);
  EXPECT_TRUE(page_->Window()->windowTitle().endsWith(QString::fromUtf8(" (受信中)")))
      << page_->Window()->windowTitle().toStdString();
  page_->SetReceiving(false);
  EXPECT_FALSE(page_->Window()->windowTitle().contains(QString::fromUtf8("受信中")));
  // Kept in a local because the page, through which the window is reached, is destroyed before it.
  TEditorWindow* window = page_->Window();
  page_.reset();
  delete window;
  EXPECT_EQ(OutputWindow(), nullptr) << "a destroyed output window is forgotten";
}

TEST_F(LogFrameTest, APageGoesToTheWindowTheOutputOptionsChoose) {
  const bool keptNew = EnvironmentOption->NewOutputWindow;
  const bool keptSplit = EnvironmentOption->SplitOutputWindow;
  // Off both: the window new pages go to.
  EnvironmentOption->NewOutputWindow = false;
  EnvironmentOption->SplitOutputWindow = false;
  page_->Attached("Output1");
  EXPECT_EQ(page_->Window(), Shell.TargetEditorWindow());
  // Split: one output window, kept for every later page.
  EnvironmentOption->SplitOutputWindow = true;
  auto second = std::make_unique<TLogFrame>();
  auto third = std::make_unique<TLogFrame>();
  second->Attached("Output2");
  third->Attached("Output3");
  ASSERT_NE(second->Window(), nullptr);
  EXPECT_NE(second->Window(), page_->Window());
  EXPECT_EQ(third->Window(), second->Window());
  EXPECT_EQ(OutputWindow(), second->Window());
  // New: a window of its own each time, which becomes the output window.
  EnvironmentOption->NewOutputWindow = true;
  auto fourth = std::make_unique<TLogFrame>();
  fourth->Attached("Output4");
  ASSERT_NE(fourth->Window(), nullptr);
  // SplitOutputWindow is still on here, so this also shows that NewOutputWindow takes precedence
  // when both are set.
  EXPECT_NE(fourth->Window(), second->Window());
  EXPECT_EQ(OutputWindow(), fourth->Window());

  // The third page shares the second's window, so that window is listed once; listing it for both
  // pages would delete it twice. The pointers are collected while the pages can still be asked.
  TEditorWindow* windows[] = {second->Window(), fourth->Window()};
  second.reset();
  third.reset();
  fourth.reset();
  for (TEditorWindow* window : windows) delete window;
  // The options are changed in an object the test did not create, so the values found at the start
  // are put back.
  EnvironmentOption->NewOutputWindow = keptNew;
  EnvironmentOption->SplitOutputWindow = keptSplit;
}

TEST_F(LogFrameTest, ASavedOrDestroyedPageNoLongerTakesTheNextRun) {
  const fs::path folder = test::TestFolder() / "pages" / "log";
  fs::create_directories(folder);
  SetCurrentLogFrame(page_.get());
  page_->SetOutputCharCode(TCharCode::ccUTF8n);
  Feed("line");
  // SaveAs takes its file name from this queue, so it has to be filled before the call.
  Shell.SaveNames.push_back((folder / "out.txt").string());
  ASSERT_TRUE(page_->SaveAs());
  EXPECT_EQ(CurrentLogFrame(), nullptr);
  EXPECT_EQ(test::ReadWholeFile((folder / "out.txt").string()), "line");

  // Saving has just cleared the current page, so it is set once more; otherwise the last check
  // would pass even if destroying the page cleared nothing.
  SetCurrentLogFrame(page_.get());
  page_.reset();
  EXPECT_EQ(CurrentLogFrame(), nullptr);
}

}  // namespace
}  // namespace qm
