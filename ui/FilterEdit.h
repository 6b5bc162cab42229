// A single-line edit whose copy, cut and paste ask an overridable operation first, whether
// they come from the keyboard or from the edit's context menu.
#pragma once

#include <QLineEdit>

namespace qm {

class TFilterEdit : public QLineEdit {
public:
  explicit TFilterEdit(QWidget* parent = nullptr);

  // Each runs the edit's own clipboard handling only when its Do... operation allows it.
  void Copy();
  void Cut();
  void Paste();

protected:
  // Allow comes in true; set it false to keep the edit's own handling from running.
  virtual void DoCopy(bool& allow);
  virtual void DoCut(bool& allow);
  virtual void DoPaste(bool& allow);

  // The clipboard keys; true when the event was one of them.
  bool HandleClipboardKey(QKeyEvent* event);

  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace qm
