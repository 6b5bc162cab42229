// The pages of the look: what the editor shows, its margins, the shapes of its marks, its
// window's bars and the font emulation. Their changes show in the preview at once.
#pragma once

#include "editor/document/MOXDef.h"
#include "ide/optdlg/EditOptFrame.h"
#include "ide/optdlg/OptNumberEdit.h"

class QComboBox;
class QLineEdit;

namespace qm {

class TEditOptViewFrame : public TEditOptFrame {
public:
  explicit TEditOptViewFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;  // FileExt
  // ShowGauge, ShowLineNumber, FullSelect, InvertSelect, ShowCaretLine, ShowNarrowSpace,
  // ShowWideSpace, ShowTab, ShowReturn, ShowEOF, InvertCaretLine.
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QCheckBox* CheckBox7 = nullptr;
  QCheckBox* CheckBox8 = nullptr;
  QCheckBox* CheckBox9 = nullptr;
  QCheckBox* CheckBox10 = nullptr;
  QCheckBox* CheckBox11 = nullptr;
};

class TEditOptMarginFrame : public TEditOptFrame {
public:
  explicit TEditOptMarginFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QCheckBox* CheckBox1 = nullptr;        // ShowRightLine
  TOptNumberEdit* CxNumEdit1 = nullptr;  // LeftMargin
  TOptNumberEdit* CxNumEdit2 = nullptr;  // RightMargin
  TOptNumberEdit* CxNumEdit3 = nullptr;  // TopMargin
  TOptNumberEdit* CxNumEdit4 = nullptr;  // BottomMargin
};

class TEditOptStyleFrame : public TEditOptFrame {
public:
  explicit TEditOptStyleFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QComboBox* ComboBox1 = nullptr;  // SpaceMarkStyle
  QComboBox* ComboBox2 = nullptr;  // WideSpaceMarkStyle
  QComboBox* ComboBox3 = nullptr;  // TabMarkStyle
};

class TEditOptWindowFrame : public TEditOptFrame {
public:
  explicit TEditOptWindowFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  // The horizontal scroll bar, skip button, separator, then the vertical ones.
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox6 = nullptr;
};

class TEditOptEmuFrame : public TEditOptFrame {
public:
  explicit TEditOptEmuFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  QCheckBox* CheckBox1 = nullptr;        // EmuBackSlash
  QCheckBox* CheckBox2 = nullptr;        // EmuZeroSlash
  QCheckBox* CheckBox3 = nullptr;        // EmuFixedPitch
  QRadioButton* RadioButton1 = nullptr;  // bpCell
  QRadioButton* RadioButton2 = nullptr;  // bpWidth
  QRadioButton* RadioButton3 = nullptr;  // bpZero
  QRadioButton* RadioButton4 = nullptr;  // rsSJIS
  QRadioButton* RadioButton5 = nullptr;  // rsRoundWidth

private:
  TFontEmuBasePitch BasePitch() const;
  TFontEmuRoundStyle RoundStyle() const;
};

}  // namespace qm
