// A window's caption as the window menus and bars list it.
#pragma once

#include <QString>
#include <QWidget>

namespace qm {

// The title without the placeholder Qt replaces by its modified mark; empty for no window.
inline QString WindowCaption(const QWidget* window) {
  if (!window) return {};
  QString caption = window->windowTitle();
  caption.remove(QStringLiteral("[*]"));
  return caption;
}

}  // namespace qm
