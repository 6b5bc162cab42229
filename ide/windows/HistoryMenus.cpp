/*
 * Turns history entries into menu items. The three list functions differ in where the names come
 * from and whether a picture is looked up; AddItem creates the item in every case. A caller can
 * put several histories in one menu by passing a firstNumber that continues the count, while Tag
 * restarts at 0 for each history.
 */
#include "ide/windows/HistoryMenus.h"

#include "foundation/DocFileHistory.h"
#include "foundation/LineHistory.h"
#include "ide/windows/FileKinds.h"
#include "resources/UtilityTexts.h"

namespace qm {
namespace {

constexpr char kNumberCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The last number with an access key is 31, whose character is "V"; "W" to "Z" stay unused.
constexpr int kNumberedItems = 32;

void AddItem(TMenuItem& menu, const std::string& caption, int32_t tag, int32_t imageIndex,
             const TMenuItem::TNotifyEvent& onClick) {
  auto* item = new TMenuItem();
  item->SetCaption(caption);
  item->SetTag(tag);
  item->SetImageIndex(imageIndex);
  item->OnClick = onClick;
  menu.Add(item);  // the menu frees its items
}

}  // namespace

// Number 10 with "a&b.pl" gives "&A a&&b.pl": the first "&" marks the access key, the doubled one
// shows as a single "&".
std::string HistoryItemCaption(int number, const std::string& text) {
  std::string caption;
  if (number >= 0 && number < kNumberedItems) {
    caption += '&';
    caption += kNumberCharacters[number];
    caption += ' ';
  }
  // A file name such as "R&D.pl" would otherwise underline its "D" and lose the "&".
  for (const char c : text) {
    if (c == '&') caption += '&';
    caption += c;
  }
  return caption;
}

void AddHistoryItems(TMenuItem& menu, const TLineHistory& history, int firstNumber,
                     const TMenuItem::TNotifyEvent& onClick) {
  const auto& lines = history.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int index = static_cast<int>(i);
    // The Tag is a position, not the text, so the history must keep its order between filling the
    // menu and handling the click. The -1 means no picture.
    AddItem(menu, HistoryItemCaption(firstNumber + index, lines[i]), index, -1, onClick);
  }
}

void AddFileHistoryItems(TMenuItem& menu, const TDocFileHistory& history, int firstNumber,
                         const TMenuItem::TNotifyEvent& onClick) {
  for (int32_t i = 0; i < history.Count(); ++i) {
    const std::string& fileName = history.Items(i).FileName;
    AddItem(menu, HistoryItemCaption(firstNumber + i, fileName), i, FileKindImageIndex(fileName), onClick);
  }
}

void AddFileItems(TMenuItem& menu, const TLineHistory& history, int firstNumber,
                  const TMenuItem::TNotifyEvent& onClick) {
  const auto& lines = history.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int index = static_cast<int>(i);
    AddItem(menu, HistoryItemCaption(firstNumber + index, lines[i]), index, FileKindImageIndex(lines[i]), onClick);
  }
}

void AddNoneItem(TMenuItem& menu) { AddItem(menu, kTextNoEntries, 0, -1, {}); }

}  // namespace qm
