// Text dropped on the watch window: the program's text drop target hands it on, and the text
// splits into watch expressions.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace qm {

using TTextDropHandler = std::function<void(const std::u16string& text)>;

// From now on text dragged onto widget is copied and reaches onText, its lines joined by LF.
void RegisterTextDrop(QWidget* widget, TTextDropHandler onText);

// Every line (ended by CR LF, LF or CR) trimmed of blanks and control characters at both ends;
// empty lines are left out.
std::vector<std::u16string> WatchExpressionsOf(std::u16string_view text);

}  // namespace qm
