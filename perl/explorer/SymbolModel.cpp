/*
 * Holds the name comparisons and the list operations of the symbol model. Find and Insert rely on
 * the ordinal order that Insert maintains, so SortCaseFolded belongs after the last of them.
 */
#include "perl/explorer/SymbolModel.h"

#include <algorithm>

#include "foundation/WideCompare.h"
#include "platform/rtl/Utf.h"

namespace qm {

std::string TNameObject::GetName() const { return Utf16ToUtf8(name_); }

bool NameLessOrdinal(std::u16string_view a, std::u16string_view b) { return a < b; }

bool NameLessCaseFolded(std::u16string_view a, std::u16string_view b) {
  // Compares the common length first; on a tie the shorter name leads, so "ab" comes before "ABC".
  const int order = WideStrLIComp(a.data(), b.data(), std::min(a.size(), b.size()));
  return order != 0 ? order < 0 : a.size() < b.size();
}

template <class T>
T* TNameList<T>::Find(std::u16string_view name) const {
  const auto at = std::lower_bound(items_.begin(), items_.end(), name,
                                   [](const std::unique_ptr<T>& item, std::u16string_view key) {
                                     return NameLessOrdinal(item->Name(), key);
                                   });
  return at != items_.end() && (*at)->Name() == name ? at->get() : nullptr;
}

template <class T>
T& TNameList<T>::Insert(std::unique_ptr<T> item) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), item->Name(),
                                   [](std::u16string_view key, const std::unique_ptr<T>& other) {
                                     return NameLessOrdinal(key, other->Name());
                                   });
  // The reference stays valid while the list grows, because the vector moves only the owning
  // pointers.
  return **items_.insert(at, std::move(item));
}

template <class T>
void TNameList<T>::SortCaseFolded() {
  std::stable_sort(items_.begin(), items_.end(), [](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
    return NameLessCaseFolded(a->Name(), b->Name());
  });
}

// The template bodies are visible only here, so a list of another element type needs its own
// instantiation line.
template class TNameList<TVarSymbol>;
template class TNameList<TSubSymbol>;
template class TNameList<TPackage>;

}  // namespace qm
