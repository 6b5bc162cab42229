// The document manager on a real editor window: loading and saving in a code, backups beside
// the file, a missing file created on consent, the output page's modified state, and the
// questions and warnings about characters a code cannot carry.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "editor/window/MOXWindowEx.h"
#include "ide/documents/BackupFile.h"
#include "ide/documents/MOXDocManager.h"
#include "ide/documents/SubstitutionMessages.h"
#include "tests/editor/window/MOXWindowTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// The events a page handles, logged in order.
struct TPageStandIn {
  // Success events are not bound, so a good open or save shows up as nothing but "caption;". Names
  // are cut to their last part except in backup errors.
  std::string Log;
  bool CreateAnswer = false;
  bool SubstituteAnswer = false;
  bool LossyAnswer = false;
  // Found, Loaded and FoundCode hold what the last question passed in. FoundCode is shared by the
  // two save questions: for a lossy load it is the code of the load, otherwise the code of the
  // save.
  TSaveSubstitutions Found;
  TSubstitutions Loaded;
  TCharCode FoundCode = TCharCode::ccUnknown;

  void Bind(TMOXDocManager& manager) {
    manager.OnChangeCaption = TNotifyEvent::Of<&TPageStandIn::CaptionChanged>(this);
    manager.OnErrorOpen = TDocMgrErrorEvent::Of<&TPageStandIn::ErrorOpen>(this);
    manager.OnErrorSave = TDocMgrErrorEvent::Of<&TPageStandIn::ErrorSave>(this);
    manager.OnErrorBackup = TDocMgrErrorEvent::Of<&TPageStandIn::ErrorBackup>(this);
    manager.OnQueryCreateFile = TQueryCreateFileEvent::Of<&TPageStandIn::QueryCreate>(this);
    manager.OnQuerySubstitute = TQuerySubstituteEvent::Of<&TPageStandIn::QuerySubstitute>(this);
    manager.OnQueryLossySave = TQueryLossySaveEvent::Of<&TPageStandIn::QueryLossySave>(this);
  }
  void CaptionChanged(TObject*) { Log += "caption;"; }
  void ErrorOpen(TObject*, const std::string& name) { Log += "error open " + fs::path(name).filename().string() + ";"; }
  void ErrorSave(TObject*, const std::string& name) { Log += "error save " + fs::path(name).filename().string() + ";"; }
  void ErrorBackup(TObject*, const std::string& name) { Log += "error backup " + name + ";"; }
  void QueryCreate(TObject*, const std::string& name, bool& canCreate) {
    Log += "create? " + fs::path(name).filename().string() + ";";
    // The answer has to arrive as no, so that a question nobody handles counts as refused.
    EXPECT_FALSE(canCreate);
    canCreate = CreateAnswer;
  }
  void QueryLossySave(TObject*, const std::string& name, TCharCode code, const TSubstitutions& loaded,
                      bool& canSave) {
    Log += "lossy? " + fs::path(name).filename().string() + ";";
    EXPECT_FALSE(canSave);
    Loaded = loaded;
    FoundCode = code;
    canSave = LossyAnswer;
  }
  void QuerySubstitute(TObject*, const std::string& name, TCharCode code, const TSaveSubstitutions& found,
                       bool& canSave) {
    Log += "substitute? " + fs::path(name).filename().string() + ";";
    EXPECT_FALSE(canSave);
    Found = found;
    FoundCode = code;
    canSave = SubstituteAnswer;
  }
};

class MOXDocManagerTest : public testing::Test {
protected:
  void SetUp() override {
    // Each test of the fixture gets a folder of its own, since two of them use the same file name,
    // lossy.pl.
    folder_ = test::TestFolder() / "moxdocmanager" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(folder_);
    manager_.SetMOXWindow(&window_);
    manager_.SetModifyTitle("(Modify)");
    // Bound last, because SetModifyTitle already raises a caption event, and tests that compare
    // the log without clearing it first would see it.
    page_.Bind(manager_);
  }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  void Type(const std::u16string& text) {
    window_.GetView(3)->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
    manager_.UpdateModified();
  }

  fs::path folder_;
  TMOXWindowEx window_;
  TMOXDocManager manager_;
  TPageStandIn page_;
};

TEST(MOXDocManagerWithoutWindow, OpenSaveAndSaveAsRaiseItsError) {
  TMOXDocManager manager;
  EXPECT_FALSE(manager.IsModified());
  for (int operation = 0; operation < 3; ++operation) {
    SCOPED_TRACE(operation);
    try {
      if (operation == 0) manager.Open("/w/a.pl");
      if (operation == 1) manager.Save();
      if (operation == 2) manager.SaveAs();
      ADD_FAILURE() << "no error raised";
    } catch (const EMOXDocManagerError& error) {
      EXPECT_EQ(error.Message(), "MOXWindowが設定されていません");
    }
  }
}

TEST(MOXDocManagerWithoutWindow, ForgetsAWindowThatGoes) {
  TMOXDocManager manager;
  {
    // The inner block ends the window's life before the manager's; the manager has to drop its
    // pointer by itself, or the next Save would use a destroyed window.
    TMOXWindowEx window;
    manager.SetMOXWindow(&window);
    EXPECT_EQ(manager.MOXWindow(), &window);
  }
  EXPECT_EQ(manager.MOXWindow(), nullptr);
  EXPECT_THROW(manager.Save(), EMOXDocManagerError);
}

TEST_F(MOXDocManagerTest, LoadsAndSavesInItsCodeAndClearsTheModifiedState) {
  const std::string name = PathOf("euc.pl");
  // A4 A2 is U+3042 in EUC-JP. The same character is 82 A0 in SJIS, which is how the change of
  // code shows in the bytes after Save.
  test::WriteWholeFile(name, "\xA4\xA2\n");
  manager_.SetCharCode(TCharCode::ccEUCJP);
  ASSERT_TRUE(manager_.Open(name));
  EXPECT_TRUE(test::DocumentText(window_) == u"\u3042\n");
  EXPECT_EQ(manager_.LoadSubstitutions().Count, 0);

  Type(u"x");
  EXPECT_TRUE(manager_.IsModified());
  EXPECT_EQ(manager_.GetTitle(), name + " (Modify)");
  manager_.SetCharCode(TCharCode::ccSJIS);
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(test::ReadWholeFile(name), "x\x82\xA0\n");
  EXPECT_FALSE(manager_.IsModified());
  EXPECT_EQ(manager_.GetTitle(), name);
}

TEST_F(MOXDocManagerTest, AnUnknownCodeTakesTheCodeDetectedInTheFile) {
  const std::string name = PathOf("utf8.pl");
  // The first three bytes are the UTF-8 byte order mark. It is not part of the text, but it
  // selects ccUTF8, the code that writes it back; ccUTF8n saves without one.
  test::WriteWholeFile(name, "\xEF\xBB\xBF\xE3\x81\x82");
  ASSERT_EQ(manager_.CharCode(), TCharCode::ccUnknown);
  ASSERT_TRUE(manager_.Open(name));
  EXPECT_TRUE(test::DocumentText(window_) == u"\u3042");
  EXPECT_EQ(manager_.CharCode(), TCharCode::ccUTF8);
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(test::ReadWholeFile(name), "\xEF\xBB\xBF\xE3\x81\x82") << "saved in the code it was read in";
}

TEST_F(MOXDocManagerTest, SavingOverTheFileKeepsItsOldContentAsBackup) {
  struct TRow {
    const char* file;
    const char* backup;
  } const rows[] = {{"a.pl", "a.~pl"}, {"name", "name.~"}};
  manager_.SetBackup(true);
  manager_.SetCharCode(TCharCode::ccUTF8n);
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.file);
    const std::string name = PathOf(row.file);
    test::WriteWholeFile(name, "old\n");
    // A mode set on purpose, so that the backup is expected to have it only by taking it over from
    // the original.
    ASSERT_EQ(::chmod(name.c_str(), 0750), 0);
    ASSERT_TRUE(manager_.Open(name));
    Type(u"new ");
    ASSERT_TRUE(manager_.Save());
    EXPECT_EQ(test::ReadWholeFile(name), "new old\n");
    EXPECT_EQ(test::ReadWholeFile(PathOf(row.backup)), "old\n");
    EXPECT_EQ(fs::status(PathOf(row.backup)).permissions(), fs::perms(0750)) << "a script's backup stays runnable";
  }
  EXPECT_EQ(page_.Log.find("error"), std::string::npos) << page_.Log;
}

TEST_F(MOXDocManagerTest, FileNamesStayBytesThatNeedNotBeUTF8) {
  // FF cannot occur in UTF-8, so a conversion of the name on the way could change or reject it.
  // The backup name must come from plain byte handling: the tilde goes in after the last dot and
  // the other bytes stay.
  const std::string name = PathOf("\xE6\x97\xA5\xFF.pl");
  test::WriteWholeFile(name, "old\n");
  manager_.SetBackup(true);
  manager_.SetShortPath(true);
  ASSERT_TRUE(manager_.Open(name));
  EXPECT_EQ(manager_.GetTitle(), "\xE6\x97\xA5\xFF.pl");
  Type(u"new ");
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(test::ReadWholeFile(name), "new old\n");
  EXPECT_EQ(test::ReadWholeFile(PathOf("\xE6\x97\xA5\xFF.~pl")), "old\n");
  EXPECT_EQ(manager_.CheckFileTime(), TFileTimeCheck::Unchanged);
}

TEST_F(MOXDocManagerTest, SavingUnderANewNameMakesNoBackup) {
  const std::string name = PathOf("x.pl");
  test::WriteWholeFile(name, "old\n");
  manager_.SetBackup(true);
  ASSERT_TRUE(manager_.Open(name));
  std::string other = PathOf("y.pl");
  // A lambda without captures can be passed as a plain function, so the name travels through the
  // data pointer. The string must therefore live as long as the event can fire.
  manager_.OnRequestFileName = TRequestFileNameEvent(&other, [](void* data, TObject*, std::string& fileName) {
    fileName = *static_cast<std::string*>(data);
  });
  ASSERT_TRUE(manager_.SaveAs());
  EXPECT_FALSE(fs::exists(PathOf("x.~pl")));
  EXPECT_FALSE(fs::exists(PathOf("y.~pl")));
  EXPECT_EQ(manager_.FileName(), other);
}

TEST(BackupFile, NamesTheBackupAfterTheExtension) {
  // The tilde goes after the last dot of the last path part, so a.tar.gz becomes a.tar.~gz.
  // Without an extension ".~" is appended; a leading dot, as in .profile, does not begin one, nor
  // does a dot in a folder name, as in x.d/name. A bare final dot gives a.~, and case is kept.
  struct TRow {
    const char* file;
    const char* backup;
  } const rows[] = {
      {"/w/a.pl", "/w/a.~pl"},     {"/w/name", "/w/name.~"},         {"/w/a.tar.gz", "/w/a.tar.~gz"},
      {"/w/a.", "/w/a.~"},         {"/w/.profile", "/w/.profile.~"}, {"/w/x.d/name", "/w/x.d/name.~"},
      {"a.PL", "a.~PL"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(BackupFileName(row.file), row.backup);
  }
}

TEST(BackupFile, AMissingSourceCountsAsDoneAndAnUncopyableOneFails) {
  const fs::path folder = test::TestFolder() / "backupfile";
  fs::create_directories(folder / "folder.pl");
  // With no file there is nothing to lose, so this is success, and the caller need not check for
  // the file first. Even a missing folder counts the same way.
  EXPECT_TRUE(MakeBackupCopy((folder / "missing.pl").string()));
  EXPECT_TRUE(MakeBackupCopy((folder / "no-folder" / "missing.pl").string()));
  EXPECT_FALSE(fs::exists(folder / "missing.~pl"));
  EXPECT_FALSE(MakeBackupCopy((folder / "folder.pl").string())) << "a folder cannot be copied";

  test::WriteWholeFile(folder / "kept.pl", "new");
  test::WriteWholeFile(folder / "kept.~pl", "older");
  ASSERT_TRUE(MakeBackupCopy((folder / "kept.pl").string()));
  EXPECT_EQ(test::ReadWholeFile(folder / "kept.~pl"), "new") << "an older backup is replaced";
}

TEST_F(MOXDocManagerTest, AFailedBackupIsReportedAndTheSaveGoesOn) {
  const std::string name = PathOf("b.pl");
  test::WriteWholeFile(name, "old\n");
  fs::create_directories(PathOf("b.~pl"));  // a folder where the backup would go
  manager_.SetBackup(true);
  ASSERT_TRUE(manager_.Open(name));
  Type(u"new ");
  page_.Log.clear();
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(page_.Log, "error backup " + name + ";caption;");
  EXPECT_EQ(test::ReadWholeFile(name), "new old\n");
}

TEST_F(MOXDocManagerTest, AMissingFileIsCreatedOnlyOnConsent) {
  const std::string name = PathOf("new.pl");
  page_.CreateAnswer = false;
  EXPECT_FALSE(manager_.Open(name));
  EXPECT_EQ(page_.Log, "create? new.pl;error open new.pl;caption;");
  EXPECT_FALSE(fs::exists(name));
  EXPECT_EQ(manager_.FileName(), "");

  page_.Log.clear();
  page_.CreateAnswer = true;
  ASSERT_TRUE(manager_.Open(name));
  EXPECT_EQ(page_.Log, "create? new.pl;caption;");
  ASSERT_TRUE(fs::exists(name));
  EXPECT_EQ(fs::file_size(name), 0u);
  EXPECT_EQ(manager_.FileName(), name);
  EXPECT_FALSE(manager_.IsModified());
  EXPECT_EQ(manager_.CheckFileTime(), TFileTimeCheck::Unchanged);

  page_.Log.clear();
  // Consent is still on here, so the question is asked, but the parent folder is not there and the
  // file cannot be made; consent alone does not make Open succeed.
  EXPECT_FALSE(manager_.Open(PathOf("no-folder/new.pl")));
  EXPECT_EQ(page_.Log, "create? new.pl;error open new.pl;caption;") << "a file that cannot be made is no success";

  page_.Log.clear();
  fs::create_directories(PathOf("folder.pl"));
  EXPECT_FALSE(manager_.Open(PathOf("folder.pl")));
  EXPECT_EQ(page_.Log, "error open folder.pl;caption;") << "only a missing file is offered";
}

TEST_F(MOXDocManagerTest, TheOutputPageNeverShowsItselfModified) {
  manager_.SetNewDocTitle("Output1");
  Type(u"output");
  EXPECT_EQ(manager_.GetTitle(), "Output1 (Modify)");
  page_.Log.clear();
  // Switching log mode on takes the mark away at once, hence the one caption; the text typed
  // before no longer counts as a change.
  manager_.SetLogMode(true);
  EXPECT_EQ(page_.Log, "caption;");
  EXPECT_FALSE(manager_.IsModified());
  EXPECT_EQ(manager_.GetTitle(), "Output1");
  Type(u"more");
  EXPECT_EQ(manager_.GetTitle(), "Output1");
}

TEST_F(MOXDocManagerTest, ALoadThatReplacedBytesTellsTheCodeAndTheFirstByte) {
  const std::string name = PathOf("broken.pl");
  // 80 is not a valid byte in SJIS, so both are replaced. They lie at offsets 3 and 4, after a, b
  // and the line break, which gives Count 2 and First 3; the x that follows is read normally.
  test::WriteWholeFile(name, "ab\n\x80\x80x");
  manager_.SetCharCode(TCharCode::ccSJIS);
  ASSERT_TRUE(manager_.Open(name));
  EXPECT_EQ(manager_.LoadSubstitutions().Count, 2);
  EXPECT_EQ(manager_.LoadSubstitutions().First, 3);
  // First counts from zero while the message counts from one, so offset 3 is told as the 4th byte.
  EXPECT_EQ(LoadSubstitutionMessage(manager_.GetDisplayName(), manager_.CharCode(), manager_.LoadSubstitutions()),
            "\"" + name +
                "\"にはSJISとして読めないデータが2箇所あり、「?」に置き換えて読み込みました（最初は先頭から4バイト目）。\n"
                "元のデータを失わないよう、書き込み禁止で開きます。");

  test::WriteWholeFile(name, "ab\n");
  ASSERT_TRUE(manager_.Open(name));
  EXPECT_EQ(manager_.LoadSubstitutions().Count, 0) << "each load tells its own";
}

TEST_F(MOXDocManagerTest, ASaveThatWouldReplaceCharactersAsksFirst) {
  const std::string name = PathOf("euro.pl");
  test::WriteWholeFile(name, "old\n");
  manager_.SetCharCode(TCharCode::ccSJIS);
  ASSERT_TRUE(manager_.Open(name));
  // SJIS has no euro sign. It goes in after "old", at row 0, column 3, which is the place the
  // question must report.
  window_.GetView(3)->InsertText({0, 3}, u"\u20AC", 1);
  manager_.UpdateModified();

  page_.Log.clear();
  page_.SubstituteAnswer = false;
  EXPECT_FALSE(manager_.Save());
  EXPECT_EQ(page_.Log, "substitute? euro.pl;") << "declined: no error message";
  EXPECT_EQ(test::ReadWholeFile(name), "old\n");
  EXPECT_TRUE(manager_.IsModified());
  EXPECT_EQ(page_.FoundCode, TCharCode::ccSJIS);
  EXPECT_EQ(page_.Found.Count, 1);
  EXPECT_EQ(page_.Found.First, (TLinePosition{0, 3}));

  page_.Log.clear();
  page_.SubstituteAnswer = true;
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(page_.Log, "substitute? euro.pl;caption;");
  EXPECT_EQ(test::ReadWholeFile(name), "old?\n");

  page_.Log.clear();
  manager_.SetCharCode(TCharCode::ccUTF8n);
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(page_.Log, "caption;") << "a code that holds everything asks nothing";
}

TEST_F(MOXDocManagerTest, EverySaveOfALossyLoadAsksUntilOneWroteTheSubstitutes) {
  const std::string name = PathOf("lossy.pl");
  const std::string bytes = "ab\n\x80\x80x";
  test::WriteWholeFile(name, bytes);
  manager_.SetCharCode(TCharCode::ccSJIS);
  ASSERT_TRUE(manager_.Open(name));
  // Saved in another code, the unreadable bytes would still be lost.
  manager_.SetCharCode(TCharCode::ccUTF8n);
  std::string copy = PathOf("copy.pl");
  manager_.OnRequestFileName = TRequestFileNameEvent(&copy, [](void* data, TObject*, std::string& fileName) {
    fileName = *static_cast<std::string*>(data);
  });

  page_.Log.clear();
  // Nothing was typed: Save goes through its steps even for an unchanged document, and the
  // question comes from the load alone. UTF8N can hold the loaded characters, so the other
  // question is not asked.
  EXPECT_FALSE(manager_.Save());
  EXPECT_FALSE(manager_.SaveAs());
  EXPECT_EQ(page_.Log, "lossy? lossy.pl;lossy? copy.pl;") << "declined: no error message";
  EXPECT_EQ(page_.FoundCode, TCharCode::ccSJIS) << "the code the bytes could not be read in";
  EXPECT_EQ(page_.Loaded.Count, 2);
  EXPECT_EQ(test::ReadWholeFile(name), bytes);
  EXPECT_FALSE(fs::exists(copy));

  page_.Log.clear();
  page_.LossyAnswer = true;
  ASSERT_TRUE(manager_.Save());
  EXPECT_EQ(test::ReadWholeFile(name), "ab\n??x");
  // The file now matches the document, question marks included, so nothing further can be lost and
  // the count is reset. That is why the SaveAs below adds only a caption.
  EXPECT_EQ(manager_.LoadSubstitutions().Count, 0);
  ASSERT_TRUE(manager_.SaveAs());
  EXPECT_EQ(page_.Log, "lossy? lossy.pl;caption;caption;") << "asked once";
}

TEST_F(MOXDocManagerTest, ALossyLoadWithNobodyToAskIsNeverWritten) {
  const std::string name = PathOf("lossy.pl");
  test::WriteWholeFile(name, "\x80\n");
  manager_.SetCharCode(TCharCode::ccSJIS);
  ASSERT_TRUE(manager_.Open(name));
  // With no handler the answer keeps its initial no, so Save returns false and the file keeps its
  // byte; no error event fires, and the caller has the return value alone to go by.
  manager_.OnQueryLossySave = {};
  page_.Log.clear();
  EXPECT_FALSE(manager_.Save());
  EXPECT_EQ(page_.Log, "");
  EXPECT_EQ(test::ReadWholeFile(name), "\x80\n");
}

TEST_F(MOXDocManagerTest, TheQuestionNamesTheCodeAnUnknownCodeIsWrittenIn) {
  // D800 is half of a surrogate pair with no other half, which UTF-8 cannot express, so even a
  // code that covers all of Unicode has a character to replace.
  const std::u16string text = u"a\xD800";
  // Inserted directly and not through Type, whose UpdateModified would put a caption in the log
  // compared below.
  window_.GetView(3)->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
  std::string name = PathOf("lone.pl");
  manager_.OnRequestFileName = TRequestFileNameEvent(&name, [](void* data, TObject*, std::string& fileName) {
    fileName = *static_cast<std::string*>(data);
  });
  ASSERT_EQ(manager_.CharCode(), TCharCode::ccUnknown);
  EXPECT_FALSE(manager_.Save());
  EXPECT_EQ(page_.Log, "substitute? lone.pl;");
  // An unknown code is written as UTF-8 without a mark, so the question must carry that code and
  // not ccUnknown, which would tell the user nothing.
  EXPECT_EQ(page_.FoundCode, TCharCode::ccUTF8n);
  EXPECT_FALSE(fs::exists(name));
}

TEST_F(MOXDocManagerTest, TheQuestionNamesTheLogicalLineAndColumnOfAWrappedLine) {
  // A row length of 10 spreads the second line over several rows, so positions in the document
  // differ from positions in the text as typed.
  window_.Kernel().SetMaxLength(10);
  const std::u16string text = u"first\n" + std::u16string(23, u'x') + u"\u20AC\nlast";
  window_.GetView(3)->InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
  TMOXDocument& document = window_.Kernel().Document();
  ASSERT_GT(document.LineCount(), 3) << "the long line wraps into rows";
  const TSaveSubstitutions found = document.CheckSave(TCharCode::ccSJIS);
  ASSERT_EQ(found.Count, 1);
  const TTextPlace place = LogicalPlaceOf(document, found.First);
  EXPECT_EQ(place, (TTextPlace{2, 24}));
  EXPECT_EQ(LogicalPlaceOf(document, {0, 0}), (TTextPlace{1, 1}));
  EXPECT_EQ(SaveSubstitutionQuestion("/w/\xE6\x97\xA5.pl", TCharCode::ccEUCJP, found.Count, place),
            "\"/w/\xE6\x97\xA5.pl\"にはEUC-JPで保存できない文字が1個あります（最初は2行目の24文字目）。\n"
            "保存するとこれらの文字は「?」に置き換わります。保存しますか？");
}

TEST(SubstitutionMessages, TheLossySaveQuestionNamesTheFileTheCodeAndTheCount) {
  EXPECT_EQ(LossySaveQuestion("/w/\xE6\x97\xA5.pl", TCharCode::ccEUCJP, TSubstitutions{3, 10}),
            "\"/w/\xE6\x97\xA5.pl\"に保存すると、EUC-JPとして読めずに「?」に置き換えて読み込んだ3箇所は、"
            "元のデータではなく「?」として書き込まれます。保存しますか？");
}

TEST(SubstitutionMessages, NameEachCodeAsTheStatusBarDoes) {
  // The index is the numeric value of the code, and the loop runs to kCharCodeCount, so the array
  // needs an entry for each code in enum order; with fewer it would read past the end. The first
  // two values share the name SJIS.
  const char* const names[] = {"SJIS", "SJIS", "JIS", "EUC-JP", "UTF16LE", "UTF16BE", "UTF8", "UTF8N"};
  for (int code = 0; code < kCharCodeCount; ++code) {
    SCOPED_TRACE(code);
    EXPECT_STREQ(ShownCharCodeName(static_cast<TCharCode>(code)), names[code]);
  }
}

}  // namespace
}  // namespace qm
