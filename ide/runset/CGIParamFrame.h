// The editor of the CGI parameters a run sends: one row per parameter. A single-line value is
// typed in place, a multi-line one edited in a memo dialog, a file parameter's name typed or
// chosen in the open dialog; the add button's menu picks the kind of the next parameter.
#pragma once

#include <cstdint>
#include <string>

#include "debug/cgi/CGIParams.h"
#include "ide/runset/PropListFrame.h"

class QAction;
class QMenu;

namespace qm {

class TCGIParamFrame : public TPropListFrame {
public:
  TCGIParamFrame(QWidget* parent, TCGIParams& params);

  // The kind a new parameter takes: the checked item of the add button's menu.
  TCGIParamStyle AddStyle() const { return addStyle_; }
  void SetAddStyle(TCGIParamStyle style);
  QMenu& AddMenu() const { return *addMenu_; }
  QAction& StyleItem(TCGIParamStyle style) const;

protected:
  int32_t Count() const override { return params_.Count(); }
  std::string NameAt(int32_t index) const override { return params_.Keys(index); }
  int32_t IndexOfName(const std::string& name) const override { return params_.IndexOf(name); }
  int32_t AddEntry(const std::string& name) override;
  void DeleteEntry(int32_t index) override { params_.Delete(index); }
  void ClearEntries() override { params_.Clear(); }
  void GetRow(int32_t index, TPropItem& item) const override;
  void StoreValue(int32_t index, const std::string& value) override;
  void Refer(int32_t index) override;

private:
  void EditText(int32_t index);
  void ChooseFile(int32_t index);

  TCGIParams& params_;
  QMenu* addMenu_;
  QAction* styleItems_[3] = {};
  TCGIParamStyle addStyle_ = TCGIParamStyle::psSingleLine;
};

}  // namespace qm
