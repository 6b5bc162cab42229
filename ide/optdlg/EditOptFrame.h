// A page of the editor option dialog: it shows part of the editor options, shows its changes in
// the preview at once where it can, and writes the options back when the dialog is confirmed.
#pragma once

#include <functional>

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace qm {

class TEditOptPreview;
class TEditorOption;

class TEditOptFrame : public QWidget {
public:
  explicit TEditOptFrame(TEditOptPreview& preview, QWidget* parent = nullptr);

  // Sets the controls from the options; the preview hears nothing of it.
  void Load(const TEditorOption& options);
  virtual void SaveOptions(TEditorOption& /*options*/) const {}

  // A change that alters the preview's text layout (font, emulation).
  std::function<void()> OnLayoutChanged;

protected:
  virtual void LoadOptions(const TEditorOption& options) = 0;
  TEditOptPreview& Preview() { return preview_; }
  bool Loading() const { return loading_; }
  // Runs change unless the controls are being loaded, then lets the preview lay out anew.
  void Live(const std::function<void()>& change);
  // The box's toggles reach the preview through set.
  void LiveCheck(QCheckBox* box, std::function<void(bool)> set);
  void LayoutChanged() {
    if (OnLayoutChanged) OnLayoutChanged();
  }

private:
  TEditOptPreview& preview_;
  bool loading_ = false;
};

// Control makers of the pages: each control gets its name.
QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption);
QRadioButton* NewRadioButton(QWidget* parent, const char* name, const char* caption);
// A group box with two or three exclusive radio buttons in a column.
QGroupBox* NewRadioGroup(QWidget* parent, const char* caption, std::initializer_list<QRadioButton*> buttons);

}  // namespace qm
