// Menu items for the entries of a history: the open-file, debug-target and run-parameter menus
// fill themselves with these whenever they open.
#pragma once

#include <string>

#include "platform/gui/MenuItem.h"

namespace qm {

class TDocFileHistory;
class TLineHistory;

// "&", the number's character of "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" and a blank before the
// text for numbers 0 to 31, the text alone from 32 on. An "&" of the text shows as itself.
std::string HistoryItemCaption(int number, const std::string& text);

// Each entry becomes an item appended to menu, numbered from firstNumber, its Tag the entry's
// index in the history and onClick its click handler.
void AddHistoryItems(TMenuItem& menu, const TLineHistory& history, int firstNumber,
                     const TMenuItem::TNotifyEvent& onClick);
// The same with each file's kind picture.
void AddFileHistoryItems(TMenuItem& menu, const TDocFileHistory& history, int firstNumber,
                         const TMenuItem::TNotifyEvent& onClick);
void AddFileItems(TMenuItem& menu, const TLineHistory& history, int firstNumber,
                  const TMenuItem::TNotifyEvent& onClick);
// "(なし)", doing nothing, for a menu whose histories are empty.
void AddNoneItem(TMenuItem& menu);

}  // namespace qm
