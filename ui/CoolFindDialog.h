// The find and replace dialogs as components: the owner sets the properties, calls Execute and,
// when it returns true, reads the user's choices back. They know nothing of editors or documents.
// Texts are UTF-8 from the form to the owner, so any character can be sought.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Component.h"
#include "ui/FindOptions.h"

namespace qm {

class TCoolFindForm;

class TCoolFindDialog : public TComponent {
public:
  explicit TCoolFindDialog(TComponent* owner = nullptr);

  // Shows the form modally; true when a search button closed it. Otherwise every property stays.
  virtual bool Execute();

  const std::vector<std::string>& FindHistory() const { return findHistory_; }
  void SetFindHistory(const std::vector<std::string>& lines) { findHistory_ = lines; }
  const std::string& FindText() const { return findText_; }
  void SetFindText(const std::string& text) { findText_ = text; }
  int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(int32_t context) { helpContext_ = context; }
  TFindOptions Options() const { return options_; }
  void SetOptions(TFindOptions options) { options_ = options; }
  TFindWhere Position() const { return position_; }
  void SetPosition(TFindWhere position) { position_ = position; }
  // Which search button closed the dialog last: down, or up.
  bool SearchDown() const { return searchDown_; }

protected:
  // Fills the form from the properties, shows it, and on OK reads them back.
  bool Run(TCoolFindForm& form);
  virtual void FillForm(TCoolFindForm& form);
  virtual void ReadForm(const TCoolFindForm& form);

private:
  std::vector<std::string> findHistory_;
  std::string findText_;
  int32_t helpContext_ = 0;
  TFindOptions options_{TFindOption::frDown};
  TFindWhere position_ = TFindWhere::fwCurrent;
  bool searchDown_ = true;
};

class TCoolReplaceDialog : public TCoolFindDialog {
public:
  using TCoolFindDialog::TCoolFindDialog;

  bool Execute() override;

  bool QueryReplacing() const { return queryReplacing_; }
  void SetQueryReplacing(bool query) { queryReplacing_ = query; }
  const std::vector<std::string>& ReplaceHistory() const { return replaceHistory_; }
  void SetReplaceHistory(const std::vector<std::string>& lines) { replaceHistory_ = lines; }
  const std::string& ReplaceText() const { return replaceText_; }
  void SetReplaceText(const std::string& text) { replaceText_ = text; }

protected:
  void FillForm(TCoolFindForm& form) override;
  void ReadForm(const TCoolFindForm& form) override;

private:
  bool queryReplacing_ = false;
  std::vector<std::string> replaceHistory_;
  std::string replaceText_;
};

}  // namespace qm
