/*
 * Connects a widget to text drops and, separately, cuts text into watch expressions. The sink is a
 * child object of the widget, so Qt deletes it with the widget; it shares ownership of the drop
 * target with the registration. A drop arrives as lines, is joined into one UTF-16 string with an
 * LF after each line, and goes to the handler.
 */
#include "ide/debugwin/WatchDropTarget.h"

#include <memory>

#include <QObject>
#include <QString>
#include <QWidget>

#include "platform/gui/DragDrop.h"
#include "ui/TextDropTarget.h"

namespace qm {

namespace {

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

// Binds the target's event to the window's function; lives as long as the widget.
class TTextDropSink : public QObject, public TObject {
public:
  TTextDropSink(QWidget& widget, TTextDropHandler onText)
      : QObject(&widget), onText_(std::move(onText)), target_(std::make_shared<TTextDropTarget>()) {
    target_->OnDropText = TTextDropTarget::TDropTextEvent::Of<&TTextDropSink::TextDropped>(this);
    RegisterDragDrop(&widget, target_);
  }

private:
  void TextDropped(TObject* /*sender*/, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    if (onText_) onText_(QString::fromStdString(text).toStdU16String());
  }

  TTextDropHandler onText_;
  std::shared_ptr<TTextDropTarget> target_;
};

}  // namespace

void RegisterTextDrop(QWidget* widget, TTextDropHandler onText) {
  if (!widget) return;
  // A widget shown again in another window registers again: one sink at a time.
  delete widget->findChild<QObject*>(QStringLiteral("TextDropSink"), Qt::FindDirectChildrenOnly);
  (new TTextDropSink(*widget, std::move(onText)))->setObjectName(QStringLiteral("TextDropSink"));
}

// Takes one line per pass. For " a \r\n\r\nb" the passes see " a ", an empty line and "b", giving
// "a" and "b". Text ending in a line break leads to one last empty pass, which adds nothing.
std::vector<std::u16string> WatchExpressionsOf(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    size_t first = start, last = end;
    while (first < last && IsBlankOrControl(text[first])) ++first;
    while (last > first && IsBlankOrControl(text[last - 1])) --last;
    if (last > first) lines.emplace_back(text.substr(first, last - first));
    if (end == text.size()) break;
    // CR LF counts as one break; the bound is tested first because a CR may be the last character.
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace qm
