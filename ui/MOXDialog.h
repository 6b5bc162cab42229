// The open and save dialogs with one more row under the file-type row: a caption and a list
// (the IDE's character codes). The component knows nothing of what the list means; the owner
// fills it and reads back the entry chosen.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QPointer>

#include "ui/CoolDialog.h"

namespace qm {

class TMOXOpenDialog : public TCoolOpenDialog {
public:
  using TCoolOpenDialog::TCoolOpenDialog;

  // The entry shown when the dialog opens; once it has closed, OK or not, the entry left
  // chosen, -1 for none (an index outside the list shows none).
  int32_t ExtIndex() const { return extIndex_; }
  void SetExtIndex(int32_t index) { extIndex_ = index; }
  const std::vector<std::string>& ExtList() const { return extList_; }
  void SetExtList(std::vector<std::string> list) { extList_ = std::move(list); }
  // The caption left of the list.
  const std::string& ExtText() const { return extText_; }
  void SetExtText(const std::string& text) { extText_ = text; }

protected:
  void DialogShown(QFileDialog& dialog) override;
  void DialogClosed(QFileDialog& dialog) override;

private:
  int32_t extIndex_ = 0;
  std::vector<std::string> extList_;
  std::string extText_;
  QPointer<QComboBox> extCombo_;  // the dialog's, while it runs
};

class TMOXSaveDialog : public TMOXOpenDialog {
public:
  using TMOXOpenDialog::TMOXOpenDialog;
  bool Execute() override;
};

}  // namespace qm
