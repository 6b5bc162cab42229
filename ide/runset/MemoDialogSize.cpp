/*
 * Reads and writes the shared pair MemoDialogWidth and MemoDialogHeight, clamping when a dialog
 * opens and not when its size is kept.
 */
#include "ide/runset/MemoDialogSize.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ide/options/WindowOption.h"

namespace qm {

QSize SharedMemoDialogSize(const QWidget& dialog) {
  const QSize minimum = dialog.minimumSize().expandedTo(QSize(kMemoDialogSmallestSide, kMemoDialogSmallestSide));
  const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  QSize maximum = screen ? screen->availableGeometry().size() : QSize(MemoDialogWidth, MemoDialogHeight);
  // std::clamp needs a lower bound no greater than the upper one, so 100 available pixels against
  // a minimum of 120 become 120.
  maximum = maximum.expandedTo(minimum);
  return {std::clamp(MemoDialogWidth, minimum.width(), maximum.width()),
          std::clamp(MemoDialogHeight, minimum.height(), maximum.height())};
}

void KeepMemoDialogSize(const QWidget& dialog) {
  MemoDialogWidth = dialog.width();
  MemoDialogHeight = dialog.height();
}

}  // namespace qm
