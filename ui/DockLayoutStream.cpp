// Writing and checking the stored arrangement of a docking bar.
#include "ui/DockLayoutStream.h"

namespace qm {

namespace {

// Lowest byte first: 0x00001000 goes out as 00 10 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Writes the tree depth first: a frame's nine fixed bytes, then its children, or the flag and name
// of a leaf. The orientation goes out as given, so a frame with children must not say Leaf, or
// TLayoutReader::Frame refuses the stream.
void PutFrame(std::string& out, const TDockLayoutFrame& frame) {
  PutU32(out, static_cast<uint32_t>(frame.Size));
  out.push_back(static_cast<char>(frame.Orientation));
  PutU32(out, static_cast<uint32_t>(frame.Children.size()));
  if (!frame.Children.empty()) {
    for (const TDockLayoutFrame& child : frame.Children) PutFrame(out, child);
    return;
  }
  // Every leaf carries its flag and a name length, so that a reader never loses its place.
  out.push_back(frame.Visible ? 1 : 0);
  // The reader applies the same test and gives up the whole layout on a bad name; dropping the
  // name here loses only that one window.
  const bool named = IsDockComponentName(frame.Name);
  PutU32(out, named ? static_cast<uint32_t>(frame.Name.size()) : 0);
  if (named) out += frame.Name;
}

// A cursor over bytes it does not own. U8, U32 and Bytes check the length first and consume
// nothing when they fail.
class TLayoutReader {
public:
  explicit TLayoutReader(std::string_view bytes) : rest_(bytes) {}

  size_t Left() const { return rest_.size(); }

  bool U8(uint8_t& value) {
    if (rest_.empty()) return false;
    value = static_cast<uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return true;
  }

  bool U32(uint32_t& value) {
    if (rest_.size() < 4) return false;
    value = 0;
    // Builds from the highest byte down; the cast to uint8_t keeps a byte above 0x7F from
    // spreading its sign over the higher bits.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(rest_[static_cast<size_t>(i)]);
    rest_.remove_prefix(4);
    return true;
  }

  bool Bytes(size_t count, std::string& value) {
    if (rest_.size() < count) return false;
    value.assign(rest_.substr(0, count));
    rest_.remove_prefix(count);
    return true;
  }

  // Reads one frame and, by recursion, its subtree. The child count is compared by division, which
  // cannot overflow: with 20 bytes left, 20 / 9 allows 2 children. On failure the frame stays half
  // filled, and ParseDockLayout throws it away.
  bool Frame(TDockLayoutFrame& frame, int depth) {
    if (depth > kDockLayoutMaxDepth) return false;
    uint32_t size = 0;
    uint8_t orientation = 0;
    uint32_t count = 0;
    if (!U32(size) || !U8(orientation) || !U32(count)) return false;
    if (orientation > static_cast<uint8_t>(TDockOrientation::SideBySide)) return false;
    frame.Size = static_cast<int32_t>(size);
    frame.Orientation = static_cast<TDockOrientation>(orientation);
    if (count == 0) return Leaf(frame);
    if (frame.Orientation == TDockOrientation::Leaf) return false;
    // Every child takes at least a frame's bytes: a larger count cannot be whole.
    if (count > Left() / kDockLayoutFrameBytes) return false;
    for (uint32_t i = 0; i < count; ++i) {
      frame.Children.emplace_back();
      if (!Frame(frame.Children.back(), depth + 1)) return false;
    }
    return true;
  }

private:
  bool Leaf(TDockLayoutFrame& frame) {
    if (frame.Orientation != TDockOrientation::Leaf) return false;
    uint8_t visible = 0;
    uint32_t length = 0;
    if (!U8(visible) || !U32(length)) return false;
    if (visible > 1 || length > kDockLayoutMaxName) return false;
    frame.Visible = visible == 1;
    if (!Bytes(length, frame.Name)) return false;
    // Length 0 needs its own pass, as IsDockComponentName refuses an empty name.
    return length == 0 || IsDockComponentName(frame.Name);
  }

  std::string_view rest_;
};

}  // namespace

bool IsDockComponentName(std::string_view name) {
  if (name.empty() || name.size() > kDockLayoutMaxName) return false;
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string WriteDockLayout(const TDockLayout& layout) {
  std::string out;
  PutU32(out, kDockLayoutSignature);
  // Without a root only the four signature bytes are stored, which ParseDockLayout answers with
  // nothing.
  if (!layout.Root) return out;
  PutU32(out, layout.ContentWidth);
  PutU32(out, layout.ContentHeight);
  PutFrame(out, *layout.Root);
  return out;
}

std::optional<TDockLayout> ParseDockLayout(std::string_view bytes) {
  // The signature and the two content sizes take 4 bytes each.
  if (bytes.size() < 12) return std::nullopt;
  TLayoutReader reader(bytes);
  uint32_t signature = 0;
  TDockLayout layout;
  if (!reader.U32(signature) || signature != kDockLayoutSignature) return std::nullopt;
  if (!reader.U32(layout.ContentWidth) || !reader.U32(layout.ContentHeight)) return std::nullopt;
  TDockLayoutFrame root;
  if (!reader.Frame(root, 1)) return std::nullopt;
  layout.Root = std::move(root);
  return layout;
}

}  // namespace qm
