// What the two shortcut maps share: entries of a command key and its shortcuts, in the order in
// which their key first came, each entry's shortcuts in the order added; and their packed image.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/rtl/Object.h"
#include "platform/rtl/Stream.h"
#include "ui/ShortCutImage.h"

namespace qm {

template <class K>
class TShortCutMap : public TObject {
public:
  using TEntry = TShortCutEntry<K>;
  using TEntries = std::vector<TEntry>;
  // Returns false to stop the walk.
  using TCallback = std::function<bool(const K& key, TShortCut shortCut)>;

  void Clear() { entries_.clear(); }

  // To the first entry of key, made on first use; a shortcut the entry holds is not added again.
  void AddShortCut(const K& key, TShortCut shortCut) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.Key == key; });
    if (found == entries_.end()) {
      entries_.push_back({key, {shortCut}});
      return;
    }
    auto& shortCuts = found->ShortCuts;
    if (std::find(shortCuts.begin(), shortCuts.end(), shortCut) == shortCuts.end()) shortCuts.push_back(shortCut);
  }

  // Every pair of key and shortcut, entry by entry.
  void Enumerate(const TCallback& callback) const {
    for (const TEntry& entry : entries_)
      for (const TShortCut shortCut : entry.ShortCuts)
        if (!callback(entry.Key, shortCut)) return;
  }

  const TEntries& Entries() const { return entries_; }

  // The packed image.
  std::string GetData() const {
    if constexpr (std::is_same_v<K, int32_t>)
      return WriteCodeKeyedImage(entries_);
    else
      return WriteNameKeyedImage(entries_);
  }
  // Replaces the map with the entries of image up to its first malformed one.
  void SetData(std::string_view image) {
    if constexpr (std::is_same_v<K, int32_t>)
      entries_ = ReadCodeKeyedImage(image);
    else
      entries_ = ReadNameKeyedImage(image);
  }

  // Replaces the map with the image that fills the rest of the stream. An image larger than
  // kMaxShortCutImageSize raises EShortCutMgrError and leaves the map as it was.
  void LoadFromStream(TStream& stream) { SetData(ReadShortCutImage(stream)); }
  void SaveToStream(TStream& stream) const {
    const std::string image = GetData();
    stream.WriteBuffer(image.data(), static_cast<int64_t>(image.size()));
  }

protected:
  TEntries entries_;
};

}  // namespace qm
