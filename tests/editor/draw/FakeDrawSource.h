// A stand-in for the kernel's information routine: answers from a table and tells the
// registered drawers of changes, as the kernel's Notify does.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include <QFont>

#include "editor/control/KernelCodes.h"
#include "platform/gui/LogFont.h"

namespace qm::test {

class FakeDrawSource {
public:
  FakeDrawSource() {
    font_ = CreateQFont(Font());
    values_[TKernelInfo::Font] = reinterpret_cast<intptr_t>(&font_);
  }

  static TLogFont Font() {
    TLogFont font;
    font.Height = -16;
    font.FaceName = "IPAGothic";
    font.Quality = NONANTIALIASED_QUALITY;
    return font;
  }

  TKernelInfoHook Hook() { return TKernelInfoHook::Of<&FakeDrawSource::Answer>(this); }
  size_t Listeners() const { return listeners_.size(); }

  void Set(TKernelInfo code, intptr_t value) { values_[code] = value; }
  // Sets and announces, as a setting's change does.
  void Change(TKernelInfo code, intptr_t value) {
    values_[code] = value;
    for (const TKernelListener& listener : std::vector<TKernelListener>(listeners_)) listener(code, value);
  }

private:
  bool Answer(TKernelInfo code, intptr_t& value) {
    if (code == TKernelInfo::AddListener) {
      listeners_.push_back(*reinterpret_cast<const TKernelListener*>(value));
      return true;
    }
    if (code == TKernelInfo::RemoveListener) {
      auto found = std::find(listeners_.begin(), listeners_.end(), *reinterpret_cast<const TKernelListener*>(value));
      if (found == listeners_.end()) return false;
      listeners_.erase(found);
      return true;
    }
    auto found = values_.find(code);
    if (found == values_.end()) return false;
    value = found->second;
    return true;
  }

  QFont font_;
  std::map<TKernelInfo, intptr_t> values_;
  std::vector<TKernelListener> listeners_;
};

}  // namespace qm::test
