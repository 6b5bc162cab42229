// The editor that covers the current row of a property list: the row's name painted on the
// left, and on the right a plain edit, an editable drop-down list, or an edit with a three-dot
// button. Every key reaches the list box first, so that the list moves its selection and
// commits on Enter; wheel turns become Up and Down for the list; a press in the name part goes
// to the list, so that the split can be dragged through the editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <QPoint>
#include <QWidget>

class QLineEdit;

namespace qm {

class TNBComboBox;
class TROComboBox;
class TReferButton;
class TUnknownListBox;

enum class TPropEditStyle : uint8_t { Edit = 0, DropDown = 1, Refer = 2 };

class TCustomPropEdit : public QWidget {
public:
  // The frame around the editor's client area.
  static constexpr int kFrame = 2;

  // Keys, the wheel and presses in the name part go to the list.
  explicit TCustomPropEdit(TUnknownListBox& list, QWidget* parent = nullptr);
  ~TCustomPropEdit() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int32_t NameWidth() const { return nameWidth_; }
  void SetNameWidth(int32_t width);
  TPropEditStyle EditStyle() const { return editStyle_; }
  void SetEditStyle(TPropEditStyle style);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);
  // The edit's text, or the drop-down list's for that style.
  std::string Text() const;
  void SetText(const std::string& text);
  // Set by every change of the text made while not loading.
  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  bool Loading() const { return loading_; }
  void SetLoading(bool value) { loading_ = value; }

  QLineEdit* Edit() const { return edit_; }
  TReferButton* Button() const { return button_; }
  TNBComboBox* DropDownHolder() const { return holder_; }
  TROComboBox* ComboBox() const;
  // The control that takes the focus for the current style.
  QWidget* FocusTarget() const;
  // The client area (inside the frame) in the editor's coordinates.
  QRect ClientRect() const;

  std::function<void()> OnRefer;
  std::function<void()> OnChangeText;
  // The edit or the drop-down list lost the focus to something other than its own pop-up.
  std::function<void(Qt::FocusReason reason)> OnFocusLost;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void LayOut();
  void TextEdited();
  bool RouteKey(QObject* watched, QKeyEvent* event, bool press);
  bool RouteWheel(QWheelEvent* event);
  void Refer();
  bool OwnsInput(QObject* object) const;

  TUnknownListBox& list_;
  QLineEdit* edit_;
  TReferButton* button_;
  TNBComboBox* holder_;
  std::string caption_;
  int32_t nameWidth_ = 0;
  TPropEditStyle editStyle_ = TPropEditStyle::Edit;
  bool readOnly_ = false;
  bool modified_ = false;
  bool loading_ = false;
  int wheelRest_ = 0;
};

}  // namespace qm
