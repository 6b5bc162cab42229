// The pages of editing: tabs and white space, the caret, indenting and scrolling. None of them
// changes the preview.
#pragma once

#include "ide/optdlg/EditOptFrame.h"
#include "ide/optdlg/OptNumberEdit.h"

class QComboBox;

namespace qm {

class TEditOptGeneralFrame : public TEditOptFrame {
public:
  explicit TEditOptGeneralFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  TOptNumberEdit* CxNumEdit1 = nullptr;  // TabLength
  QRadioButton* RadioButton1 = nullptr;  // white space: spaces
  QRadioButton* RadioButton2 = nullptr;  // white space: tabs
  QRadioButton* RadioButton3 = nullptr;  // tab key: spaces
  QRadioButton* RadioButton4 = nullptr;  // tab key: tabs
  QCheckBox* CheckBox1 = nullptr;        // SmartReturn
};

class TEditOptCursorFrame : public TEditOptFrame {
public:
  explicit TEditOptCursorFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QRadioButton* RadioButton1 = nullptr;  // overwrite return moves the caret
  QRadioButton* RadioButton2 = nullptr;  // overwrite return breaks the line
  QCheckBox* CheckBox1 = nullptr;        // FreeCursor
  QCheckBox* CheckBox2 = nullptr;        // LoopCursor
  QCheckBox* CheckBox3 = nullptr;        // AutoHideCursor
  QCheckBox* CheckBox4 = nullptr;        // SyncScrollCursor
};

class TEditOptIndentFrame : public TEditOptFrame {
public:
  explicit TEditOptIndentFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QRadioButton* RadioButton1 = nullptr;  // spaces
  QRadioButton* RadioButton2 = nullptr;  // tabs
  QCheckBox* CheckBox1 = nullptr;        // AutoIndent
  QCheckBox* CheckBox2 = nullptr;        // BSUnindent
};

class TEditOptScrollFrame : public TEditOptFrame {
public:
  explicit TEditOptScrollFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QCheckBox* CheckBox1 = nullptr;        // checked: the program scrolls by the wheel itself
  TOptNumberEdit* CxNumEdit1 = nullptr;  // WheelScrollCount
  QComboBox* ComboBox1 = nullptr;        // HorzPageScroll
  QComboBox* ComboBox2 = nullptr;        // HorzSkipScroll
  QComboBox* ComboBox3 = nullptr;        // VertPageScroll
  QComboBox* ComboBox4 = nullptr;        // VertSkipScroll
};

}  // namespace qm
