// A bar of buttons, one per window of the program, that activates, restores and minimises its
// window and opens the window's system menu. The buttons are painted by the bar itself in rows
// of equal width; a vertical bar shows one button per row, as wide as the bar.
#pragma once

#include <functional>
#include <vector>

#include <QIcon>
#include <QMdiArea>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>



namespace qm {

struct THintInfo;

class TCustomWindowBar : public QWidget {
public:
  // Space between neighbouring buttons, across and down.
  static constexpr int kButtonGap = 3;
  static constexpr int kDefaultMaxWidth = 160;

  explicit TCustomWindowBar(QWidget* parent = nullptr);
  ~TCustomWindowBar() override;

  // A window already shown keeps its one button.
  void AddWindow(QWidget* window);
  void RemoveWindow(QWidget* window);
  // Repaints the window's button with its current caption.
  void UpdateWindowCaption(QWidget* window);
  int GetTabCount() const { return static_cast<int>(windows_.size()); }
  // Null outside the buttons (or when the window went).
  QWidget* GetTabWindow(int index) const;
  int IndexOfWindow(const QWidget* window) const;

  // Keeps the position, takes the width and the height that shows every button.
  void FitToSize(int width, int height);
  // The height FitToSize gives for that size; never negative.
  int FittedHeight(int width, int height) const;

  bool ShowSysMenu() const { return showSysMenu_; }
  void SetShowSysMenu(bool show) { showSysMenu_ = show; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool vertical);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int width);
  int IconWidth() const { return iconWidth_; }
  int IconHeight() const { return iconHeight_; }
  int MinButtonWidth() const { return iconWidth_ + 6; }
  int TabHeight() const { return iconHeight_ + 6; }
  // The width every button has at the bar's current size.
  int TabWidth() const { return TabWidthFor(width(), height()); }
  int TabWidthFor(int width, int height) const;
  QRect TabRect(int index) const;
  int IndexOfTabAt(QPoint point) const;

  // The selected button, -1 for none. Selecting from code only moves the selection.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);
  // The user picks the button: its window comes to the top, restored when minimised.
  void SelectTab(int index);

  // The full caption as the hint over a button whose caption does not fit it; false when it fits.
  bool TabHint(int index, THintInfo& info) const;
  // The caption as the button shows it.
  QString TabCaption(int index) const;

  // Follows the active window; nothing here.
  virtual void UpdateActiveTab() {}

  QSize sizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

  // The window's own frame: its MDI window, else its top-level window.
  static QWidget* FrameOf(QWidget* window);
  void ReadIconSize();

private:
  QRect TextRect(int index) const;
  QIcon IconOf(QWidget* window) const;
  void DrawTab(class QPainter& painter, int index) const;
  void Minimise(int index);

  std::vector<QPointer<QWidget>> windows_;
  bool showSysMenu_ = true;
  bool vertical_ = false;
  int maxWidth_ = kDefaultMaxWidth;
  int iconWidth_ = 16;
  int iconHeight_ = 16;
  int tabIndex_ = -1;
  // The press that is under way selected its button: its release does not minimise.
  bool pressChanged_ = false;
  int pressIndex_ = -1;
  QIcon defaultIcon_;
};

class TWindowBar : public TCustomWindowBar {
public:
  using TCustomWindowBar::TCustomWindowBar;
  // Raises OnFindActive.
  void UpdateActiveTab() override;
  std::function<void(TWindowBar& sender)> OnFindActive;
};

// Follows the active child of an MDI area on its own, unless OnFindActive is given.
class TMDIWindowBar : public TWindowBar {
public:
  using TWindowBar::TWindowBar;
  QMdiArea* MDIForm() const { return mdiArea_; }
  void SetMDIForm(QMdiArea* area);
  void UpdateActiveTab() override;

private:
  QPointer<QMdiArea> mdiArea_;
};

}  // namespace qm
