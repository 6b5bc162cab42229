// A drop target for dragged text: it takes the text, Unicode first, as UTF-8 lines and always
// as a copy, so that a drag from another program never loses its text there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/DropTarget.h"
#include "platform/rtl/Object.h"

namespace qm {

class TTextDropTarget : public TDropTarget, public TObject {
public:
  // The dropped text split at its line ends (CR LF, LF or CR); a final line end adds no line.
  using TDropTextEvent = TMethod<void(TObject* sender, const std::vector<std::string>& lines)>;

  TTextDropTarget();

  // Not called for an empty text.
  TDropTextEvent OnDropText;

  uint32_t ChooseEffect(uint32_t keyState, uint32_t effect) override;

private:
  void ReadText(TDataObject* data, uint32_t keyState, uint32_t& effect, QPoint point);
};

// The text of a rendered text medium as UTF-8: UTF-16 for the Unicode format, UTF-8 for the
// other, each up to its first zero or the end of the data, whichever comes first.
std::string DroppedText(uint16_t format, std::string_view bytes);
// Lines as a string list takes a text: split at CR LF, LF or CR, without a last empty line.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace qm
