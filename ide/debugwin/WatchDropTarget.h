// Text dropped on the watch window: a drop target that takes the dragged text as Unicode and
// hands it on, and the split of that text into watch expressions.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/DropTarget.h"

class QWidget;

namespace qm {

using TTextDropHandler = std::function<void(const std::u16string& text)>;

// Copies text dragged onto it; the handler hears each dropped text.
class TWatchDropTarget : public TDropTarget {
public:
  explicit TWatchDropTarget(TTextDropHandler onText);

  uint32_t ChooseEffect(uint32_t keyState, uint32_t effect) override;
  HRESULT Drop(const std::shared_ptr<TDataObject>& data, uint32_t keyState, QPoint point, uint32_t& effect) override;

private:
  TTextDropHandler onText_;
};

// The one place where a widget is made to take text drops, so the drop target can change alone.
void RegisterTextDrop(QWidget* widget, TTextDropHandler onText);

// The text of a Unicode text block: UTF-16 in little-endian order, up to its first null or the
// end of the block (an odd last byte is not part of it).
std::u16string UnicodeTextOf(std::string_view block);

// Every line (ended by CR LF, LF or CR) trimmed of blanks and control characters at both ends;
// empty lines are left out.
std::vector<std::u16string> WatchExpressionsOf(std::u16string_view text);

}  // namespace qm
