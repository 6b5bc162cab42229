// Test helpers for the editor window: a shown window with a document of numbered lines.
#pragma once

#include <string>

#include <QApplication>
#include <QFocusEvent>

#include "editor/window/MOXPane.h"
#include "editor/window/MOXWindow.h"

namespace qm::test {

// "line 0\nline 1\n..." through the view of pane 3, caret back at the start.
inline void LoadLines(TMOXWindow& window, int count) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += u'\n';
    for (char ch : "line " + std::to_string(i)) text += static_cast<char16_t>(ch);
  }
  TMOXView& view = *window.GetView(3);
  view.InsertText({0, 0}, text.data(), static_cast<int32_t>(text.size()));
  view.SetSelection({});
  view.SetTopRow(0);
}

inline std::u16string DocumentText(TMOXWindow& window) {
  TMOXDocInterface& doc = window.Doc();
  const TLinePosition end{doc.GetLineCount() - 1, doc.GetLineLength(doc.GetLineCount() - 1)};
  std::u16string text(static_cast<size_t>(doc.GetText({0, 0}, end, nullptr, 0)), u'\0');
  doc.GetText({0, 0}, end, text.data(), static_cast<int64_t>(text.size()));
  return text;
}

// Offscreen windows never get the focus from the platform: the pane is told directly.
inline void GiveFocus(TMOXPane& pane) {
  QFocusEvent event(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(&pane, &event);
}

}  // namespace qm::test
