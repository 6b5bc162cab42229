// The one size that every memo dialog, editable or read-only, opens with and closes into.
#pragma once

#include <QSize>

class QWidget;

namespace qm {

// The smallest side a memo dialog takes.
inline constexpr int kMemoDialogSmallestSide = 120;

// The shared size, kept between the dialog's minimum and the available area of its screen (a
// stored size may come from a larger screen or a hand-edited store).
QSize SharedMemoDialogSize(const QWidget& dialog);
// The dialog's size becomes the shared one.
void KeepMemoDialogSize(const QWidget& dialog);

}  // namespace qm
