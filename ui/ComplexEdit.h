// A container around one inner edit: it lends the edit its focus, keeps margins around it for
// its own parts and, with AutoSize, is exactly as high as the edit plus those margins.
#pragma once

#include <cstdint>

#include <QWidget>

class QLineEdit;

namespace qm {

enum class TEditBorderStyle : uint8_t { bsNone, bsSingle };

class TComplexEdit : public QWidget {
public:
  explicit TComplexEdit(QWidget* parent = nullptr);

  QLineEdit* Edit() const { return edit_; }
  TEditBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TEditBorderStyle style);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // The inner edit's height (the single-line edit's size hint) plus the top and bottom margins.
  int AutoHeight() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  // Derived constructors call this once with the edit CreateEdit gave; it becomes a child.
  void InstallEdit(QLineEdit* edit);
  // The bands around the edit that belong to the container's own parts.
  virtual void GetMargins(int& left, int& top, int& right, int& bottom) const;
  // Places the edit inside the margins and fits the height; call when the margins change.
  void Relayout();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void FitHeight();

  QLineEdit* edit_ = nullptr;
  TEditBorderStyle borderStyle_ = TEditBorderStyle::bsSingle;
  bool autoSize_ = true;
};

}  // namespace qm
