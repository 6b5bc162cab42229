// The colour pages: the default text colours, the colours and attributes of the text styles,
// and the colours of the marks. They edit the preview's copy of the colours, which the dialog
// stores on confirmation; a click into the preview chooses what to edit.
#pragma once

#include <functional>

#include "ide/optdlg/EditOptFrame.h"
#include "ide/optdlg/OptColorPane.h"

class QLabel;
class QListWidget;

namespace qm {

struct TPreviewClick;

class TEditOptDefColorFrame : public TEditOptFrame {
public:
  explicit TEditOptDefColorFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  TOptColorPane* ColorPane1 = nullptr;  // foreground of the default text
  TOptColorPane* ColorPane2 = nullptr;  // background of the default text
  std::function<void()> OnColorsChanged;

protected:
  void LoadOptions(const TEditorOption& options) override;
};

// The Syntax page.
class TEditOptColorFrame : public TEditOptFrame {
public:
  explicit TEditOptColorFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  // The style being edited: 1 to 21, 0 for none.
  int Style() const;
  void SelectStyle(int style);
  // Takes a click into the preview's text when it chooses a style; false leaves it to others.
  bool TakeClick(const TPreviewClick& click);
  // The preview's text moved (a new font or emulation).
  void PreviewLayoutChanged();

  QListWidget* ListBox1 = nullptr;
  QGroupBox* ForeGroup = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // default foreground
  QRadioButton* RadioButton2 = nullptr;  // own foreground
  TOptColorPane* ColorPane1 = nullptr;
  QLabel* ColorLabel1 = nullptr;
  QGroupBox* BackGroup = nullptr;
  QRadioButton* RadioButton3 = nullptr;  // default background
  QRadioButton* RadioButton4 = nullptr;  // own background
  TOptColorPane* ColorPane2 = nullptr;
  QLabel* ColorLabel2 = nullptr;
  QGroupBox* AttributeGroup = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // bold
  QCheckBox* CheckBox2 = nullptr;  // italic
  QCheckBox* CheckBox3 = nullptr;  // underline

protected:
  void LoadOptions(const TEditorOption& options) override;

private:
  void ShowStyle();
  void WriteStyle();
  bool showing_ = false;
};

class TEditOptMarkFrame : public TEditOptFrame {
public:
  explicit TEditOptMarkFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  // The further colour being edited, or -1.
  int Selected() const;
  void Select(int index);
  // Shows the selected colour again.
  void ShowSelected();
  // Takes a click at a line end, past the end of the text or into the line numbers.
  bool TakeClick(const TPreviewClick& click);

  QListWidget* ListBox1 = nullptr;
  QGroupBox* ForeGroup = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // default
  QRadioButton* RadioButton2 = nullptr;  // own colour
  TOptColorPane* ColorPane1 = nullptr;
  QLabel* ColorLabel1 = nullptr;

protected:
  void LoadOptions(const TEditorOption& options) override;

private:
  void WriteColor();
  bool showing_ = false;
};

}  // namespace qm
