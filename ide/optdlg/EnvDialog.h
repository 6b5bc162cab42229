// The dialog "環境オプション": the environment options on six pages. It reads the options when
// made and writes them back only on OK; the caller applies them to the open windows.
#pragma once

#include <cstdint>
#include <functional>

#include <QFont>

#include "foundation/CharCode.h"
#include "ui/ModalChildForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qm {

class TCoolOpenDialog;
class TOptColorPane;

class TEnvDialog : public TModalChildForm {
public:
  static constexpr int32_t kHelpContext = 3013;

  explicit TEnvDialog(TComponent* owner = nullptr, QWidget* parent = nullptr);
  ~TEnvDialog() override;

  // The OK button's work: writes every option back.
  void WriteOptions();
  // Runs the font dialog and shows the chosen font.
  void ChooseFont();
  // Runs the open dialog for the background picture.
  void ChooseTexture();
  const QFont& ChosenFont() const { return font_; }

  // Asks for a font starting from the given one; false when cancelled. A non-native font
  // dialog unless replaced.
  std::function<bool(QFont& font)> FontChooser;
  // Hears the default character code of new files on OK (the project manager takes it).
  std::function<void(TCharCode code)> OnDefaultCharCode;

  QTabWidget* PageControl1 = nullptr;
  // "一般"
  QCheckBox* CheckBox1 = nullptr;   // RestoreDesktop
  QCheckBox* CheckBox2 = nullptr;   // Backup
  QCheckBox* CheckBox3 = nullptr;   // MaxSizeWindow
  QCheckBox* CheckBox4 = nullptr;   // RestoreWindow
  QCheckBox* CheckBox6 = nullptr;   // NewWindow
  QCheckBox* CheckBox7 = nullptr;   // HideTab
  QCheckBox* CheckBox9 = nullptr;   // AutoCurFileTarget
  QCheckBox* CheckBox10 = nullptr;  // ShortFilePath
  QCheckBox* CheckBox11 = nullptr;  // NewOutputWindow
  QCheckBox* CheckBox12 = nullptr;  // SplitOutputWindow
  // "効果"
  QCheckBox* CheckBox8 = nullptr;  // AnimateHint
  // "文字コード"
  QComboBox* ComboBox1 = nullptr;  // DefaultCharCode
  // "メインウィンドウ"
  TOptColorPane* ColorPane4 = nullptr;  // MDIColor
  QCheckBox* CheckBox5 = nullptr;       // UseTexture
  QLineEdit* Edit2 = nullptr;           // Texture
  QPushButton* Button5 = nullptr;
  // "ツールウィンドウ"
  QRadioButton* RadioButton4 = nullptr;  // the default font
  QRadioButton* RadioButton5 = nullptr;  // an own font
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button4 = nullptr;
  QRadioButton* RadioButton6 = nullptr;  // the default colours
  QRadioButton* RadioButton7 = nullptr;  // own colours
  TOptColorPane* ColorPane1 = nullptr;   // WinForeColor
  TOptColorPane* ColorPane2 = nullptr;   // WinBackColor
  TOptColorPane* ColorPane3 = nullptr;   // UpdateColor
  // "エクスプローラ"
  QCheckBox* CheckBox13 = nullptr;  // ShowVariable
  QCheckBox* CheckBox14 = nullptr;  // ShowSetVariable
  QCheckBox* CheckBox15 = nullptr;  // ShowSub

  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // cancel
  QPushButton* Button3 = nullptr;  // help
  TCoolOpenDialog* CoolOpenDialog1 = nullptr;

private:
  QWidget* MakeGeneralPage();
  QWidget* MakeEffectPage();
  QWidget* MakeCharCodePage();
  QWidget* MakeMainWindowPage();
  QWidget* MakeToolWindowPage();
  QWidget* MakeExplorerPage();
  void ReadOptions();
  void ShowFontName();

  QFont font_;
  // Nothing chooses a character set here: the stored one is kept.
  uint8_t fontCharset_ = 1;
};

}  // namespace qm
