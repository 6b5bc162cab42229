// The dialog "エディタオプション": the editor options and colours on thirteen pages chosen from a
// tree, with a preview editor that shows each change at once. The options are written back only
// on OK, the colours from the dialog's own copy; the caller applies them to the open editors.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "editor/document/MOXDef.h"
#include "platform/gui/LogFont.h"
#include "ui/ModalChildForm.h"

class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm {

class TEditOptCursorFrame;
class TEditOptDefColorFrame;
class TEditOptEmuFrame;
class TEditOptFontFrame;
class TEditOptFrame;
class TEditOptGeneralFrame;
class TEditOptIndentFrame;
class TEditOptMarginFrame;
class TEditOptMarkFrame;
class TEditOptColorFrame;
class TEditOptPreview;
class TEditOptScrollFrame;
class TEditOptStyleFrame;
class TEditOptViewFrame;
class TEditOptWindowFrame;
class TMOXWindowEx;
struct TPreviewClick;

class TEditOptDialog : public TModalChildForm {
public:
  static constexpr int32_t kHelpContext = 3014;

  explicit TEditOptDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TEditOptDialog() override;

  // Some open editor page holds changes: a new font then asks before it clears their undo.
  void SetPageModified(bool modified) { pageModified_ = modified; }

  // The OK button's work: asks when needed, writes the options and colours; false when the
  // user kept the dialog open.
  bool Confirm();
  // Shows the page of the tree node with this text.
  void SelectPage(const QString& nodeText);
  // The text of the tree's current node.
  QString CurrentPage() const;
  TEditOptPreview& Preview() { return *preview_; }

  QTreeWidget* TreeView1 = nullptr;
  TMOXWindowEx* MOXWindowEx1 = nullptr;
  QStackedWidget* ControlSlider1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help

  TEditOptGeneralFrame* GeneralFrame = nullptr;
  TEditOptCursorFrame* CursorFrame = nullptr;
  TEditOptIndentFrame* IndentFrame = nullptr;
  TEditOptScrollFrame* ScrollFrame = nullptr;
  TEditOptViewFrame* ViewFrame = nullptr;
  TEditOptColorFrame* SyntaxFrame = nullptr;
  TEditOptDefColorFrame* ColorFrame = nullptr;
  TEditOptFontFrame* FontFrame = nullptr;
  TEditOptMarginFrame* MarginFrame = nullptr;
  TEditOptMarkFrame* MarkFrame = nullptr;
  TEditOptEmuFrame* EmuFrame = nullptr;
  TEditOptStyleFrame* StyleFrame = nullptr;
  TEditOptWindowFrame* WindowFrame = nullptr;

private:
  void BuildTree();
  void AddFrame(TEditOptFrame* frame, const char* nodeText);
  QTreeWidgetItem* NodeOf(const QString& text) const;
  void PreviewClicked(const TPreviewClick& click);
  // The font or the emulation of the preview differs from what the options held.
  bool FontChanged();

  std::unique_ptr<TEditOptPreview> preview_;
  std::vector<TEditOptFrame*> frames_;
  bool pageModified_ = false;
  TLogFont loadedFont_;
  bool loadedBackSlash_ = false;
  bool loadedFixedPitch_ = false;
  TFontEmuRoundStyle loadedRoundStyle_ = TFontEmuRoundStyle::rsSJIS;
  TFontEmuBasePitch loadedBasePitch_ = TFontEmuBasePitch::bpCell;
};

}  // namespace qm
