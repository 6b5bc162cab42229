/*
 * Ties the CGI parameter list to the generic property list, with each row's look, storing and
 * reference button decided by the style of the parameter behind it. GetRow fills a row from
 * params_, StoreValue takes a typed cell back, and Refer leads to the memo or the open dialog,
 * whose result goes straight into params_. A new name passes through AddEntry, which gives it the
 * style last picked in the add button's menu. An index holds only until the list changes, so the
 * methods that run a dialog keep the name instead.
 */
#include "ide/runset/CGIParamFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"
#include "ide/runset/MemoDialog.h"
#include "platform/rtl/Exception.h"
#include "resources/RunSettingTexts.h"
#include "ui/CoolDialog.h"

namespace qm {

namespace {

const TPropListFrameTexts kCGIParamTexts{"ParamAdd",    "パラメータの追加(&A)", "ParamDelete",
                                 "パラメータの削除(&D)", "ParamDelAll", "すべてのパラメータ削除(&C)"};


}  // namespace

TCGIParamFrame::TCGIParamFrame(QWidget* parent, TCGIParams& params)
    : TPropListFrame(parent, params, CGIParamHistory.get(), CGILineHistory.get(), kCGIParamTexts),
      params_(params),
      addMenu_(new QMenu(this)) {
  setObjectName("CGIParamFrame");
  addMenu_->setObjectName("AddMenu");
  auto* group = new QActionGroup(addMenu_);
  group->setExclusive(true);
  const char* const captions[] = {kTextSingleLineStyle, kTextMultiLineStyle, kTextFileStyle};
  // The position i doubles as the TCGIParamStyle value, here and in StyleItem, so the captions
  // must stand in the enum's order.
  for (int i = 0; i < 3; ++i) {
    QAction* item = addMenu_->addAction(QString::fromUtf8(captions[i]));
    item->setCheckable(true);
    group->addAction(item);
    styleItems_[i] = item;
    QObject::connect(item, &QAction::triggered, this,
                     [this, i] { SetAddStyle(static_cast<TCGIParamStyle>(i)); });
  }
  // Agrees with the initial addStyle_. setChecked emits no triggered signal, so SetAddStyle does
  // not run from here, nor does it call itself when it checks an item.
  styleItems_[0]->setChecked(true);
  AddButton().setMenu(addMenu_);
  AddButton().setPopupMode(QToolButton::MenuButtonPopup);
  // Runs in this body because virtual calls reach the overrides above the base class only after
  // the base constructor is done, and those overrides need params_ bound.
  FinishCreation();
}

QAction& TCGIParamFrame::StyleItem(TCGIParamStyle style) const { return *styleItems_[static_cast<int>(style)]; }

void TCGIParamFrame::SetAddStyle(TCGIParamStyle style) {
  addStyle_ = style;
  StyleItem(style).setChecked(true);
}

int32_t TCGIParamFrame::AddEntry(const std::string& name) {
  // Adding the entry and setting its style share one update. The catch block closes it too, since
  // an update left open by an exception would never be matched.
  params_.BeginUpdate();
  try {
    const int32_t index = params_.AddParam(name);
    params_.Items(index).SetStyle(addStyle_);
  } catch (...) {
    params_.EndUpdate();
    throw;
  }
  params_.EndUpdate();
  // Looked up again after the update has closed, so the result is the entry's place in the list as
  // it then stands.
  return params_.IndexOf(name);
}

void TCGIParamFrame::GetRow(int32_t index, TPropItem& item) const {
  const TCGIParamItem& param = params_.Items(index);
  item.Name = params_.Keys(index);
  switch (param.Style()) {
    case TCGIParamStyle::psSingleLine:
      item.Value = param.Value();
      item.EditStyle = TPropEditStyle::DropDown;
      item.ReadOnly = false;
      break;
    case TCGIParamStyle::psMultiLine:
      // The cell tells only whether there is a text, so it is read-only and the text is reached
      // through Refer.
      item.Value = param.Value().empty() ? kTextNoValue : kTextMultiLineValue;
      item.EditStyle = TPropEditStyle::Refer;
      item.ReadOnly = true;
      break;
    case TCGIParamStyle::psFile:
      item.Value = param.Value();
      item.EditStyle = TPropEditStyle::Refer;
      item.ReadOnly = false;
      break;
  }
}

void TCGIParamFrame::StoreValue(int32_t index, const std::string& value) {
  TCGIParamItem& param = params_.Items(index);
  switch (param.Style()) {
    case TCGIParamStyle::psSingleLine:
      param.SetValue(value);
      if (ValueHistory()) ValueHistory()->Add(value);
      break;
    case TCGIParamStyle::psFile:
      param.SetValue(value);
      break;
    case TCGIParamStyle::psMultiLine:
      // Its cell shows a mark, never the text: only the memo changes it.
      break;
  }
}

void TCGIParamFrame::Refer(int32_t index) {
  switch (params_.Items(index).Style()) {
    case TCGIParamStyle::psMultiLine: EditText(index); break;
    case TCGIParamStyle::psFile: ChooseFile(index); break;
    case TCGIParamStyle::psSingleLine: break;
  }
}

void TCGIParamFrame::EditText(int32_t index) {
  // A copy, because the list may change while the dialog runs.
  const std::string name = params_.Keys(index);
  TMemoDialog dialog(nullptr, window());
  dialog.SetCaption(QString::fromStdString(Format(kTextMemoCaption, name.c_str())));
  dialog.SetText(params_.Items(index).Value());
  if (dialog.ShowModal() != TModalResult::mrOk) return;
  // The dialog's run may have changed the list: the parameter is found again by its name.
  const int32_t now = params_.IndexOf(name);
  if (now >= 0) params_.Items(now).SetValue(dialog.Text());
}

void TCGIParamFrame::ChooseFile(int32_t index) {
  const std::string name = params_.Keys(index);
  TCoolOpenDialog dialog;
  dialog.SetTitle("ファイルを開く");
  dialog.SetFileName(params_.Items(index).Value());
  if (!dialog.Execute()) return;
  // Negative when the parameter is gone by now; the chosen file is then dropped.
  const int32_t now = params_.IndexOf(name);
  if (now >= 0) params_.Items(now).SetValue(dialog.FileName());
}

}  // namespace qm
