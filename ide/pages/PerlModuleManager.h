// The program's module manager: it opens files into editor pages in the code chosen or
// detected, keeps closed files in the recent-files history, answers the pages and the message
// window, and keeps the editor part of the desktop ("Editor Window"): which files are open in
// which window, where their panes stood, and the windows' places.
#pragma once

#include <cstdint>
#include <string>

#include <QRect>

#include "foundation/CharCode.h"
#include "ide/messages/MessagePages.h"
#include "ide/pages/ModuleManager.h"
#include "ide/pages/PageModules.h"

namespace qm {

class TBaseEditorFrame;

// A file's module name: its absolute path with "." and ".." resolved; symbolic links are kept.
std::string ModuleFileName(const std::string& fileName);

class TPerlModuleManager : public TModuleManager, public TPageModules, public TMessagePages {
public:
  TPerlModuleManager();
  ~TPerlModuleManager() override;

  TDocumentType* FileDocumentType() const { return fileType_; }
  TDocumentType* LogDocumentType() const { return logType_; }

  // Opens the file as a page in code (unknown: detected), write-protected when asked; every
  // open chooses both afresh. The page, or null when it could not be opened (the user was told).
  TBaseEditorFrame* OpenFile(const std::string& fileName, TCharCode code = TCharCode::ccUnknown,
                             bool writeProtect = false);
  TBaseEditorFrame* FindOrOpenFile(const std::string& fileName, TCharCode code = TCharCode::ccUnknown);
  // Reads an open file again in its page's own code; null when it is not open or cannot be read,
  // the page then keeping its text.
  TBaseEditorFrame* ReopenFile(const std::string& fileName);
  TBaseEditorFrame* FindFile(const std::string& fileName) const;
  TBaseEditorFrame* NewFile();
  // Null until the output page exists.
  TBaseEditorFrame* NewLog();

  bool LoadingDesktop() const { return loadingDesktop_; }

  // The pages' questions.
  void PageDestroyed(TBaseEditorFrame& page) override;
  bool ReopenPage(TBaseEditorFrame& page) override;
  void RenamePage(TBaseEditorFrame& page, const std::string& name) override;
  bool NameTaken(const std::string& name, const TBaseEditorFrame& page) const override;
  bool StoredWindowRect(int32_t tag, QRect& rect) const override;

  // The message window's.
  bool IsOpen(const std::string& fileName) override;
  bool Open(const std::string& fileName) override;
  int32_t LineCount(const std::string& fileName) override;
  std::unique_ptr<TMessageLineMark> MarkLine(const std::string& fileName, int32_t line) override;
  void ShowLine(const std::string& fileName, int32_t line) override;

protected:
  bool QueryReopen(TObject* module, const std::string& name) override;
  void ModuleRegistered(TObject* module, const std::string& name) override;
  bool LoadModule(TObject* module, const std::string& name) override;
  bool ReloadModule(TObject* module, const std::string& name) override;
  void ModuleClosing(TObject* module, const std::string& name) override;
  void FreeModule(TObject* module) override;
  TObject* CreateModule(TDocumentType* type) override;

  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  void RestoreEditor(TStoreReader& reader, int32_t index, const std::string& baseDir);
  void RestoreWindow(TStoreReader& reader, int32_t index);

  TDocumentType* fileType_;
  TDocumentType* logType_;
  // The code and protection of the open under way.
  TCharCode openCharCode_ = TCharCode::ccUnknown;
  bool openWriteProtect_ = false;
  bool loadingDesktop_ = false;
  TStoreReader* desktopReader_ = nullptr;
};

}  // namespace qm
