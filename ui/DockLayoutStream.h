// The bytes a docking bar stores for its arrangement of docked windows: a signature, the size of
// the docked content, then the tree of frames, every integer little-endian. Reading checks the
// whole stream before anyone uses it, so that a damaged value never moves a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr uint32_t kDockLayoutSignature = 0x00001000;
// Frames nest at most this deep; the root is at depth 1.
inline constexpr int kDockLayoutMaxDepth = 64;
// A stored window name is a component name of at most this many bytes.
inline constexpr size_t kDockLayoutMaxName = 63;
// The fewest bytes of a frame: size, orientation and child count.
inline constexpr size_t kDockLayoutFrameBytes = 9;

// Orientation of a frame: a leaf holds one window; inner frames stack their children top to
// bottom or put them side by side left to right.
enum class TDockOrientation : uint8_t { Leaf = 0, Stacked = 1, SideBySide = 2 };

struct TDockLayoutFrame {
  // The offset, from the parent's start, of the splitter just before this frame.
  int32_t Size = 0;
  TDockOrientation Orientation = TDockOrientation::Leaf;
  // Leaves: whether the window shows, and its component name (empty: a window without one).
  bool Visible = true;
  std::string Name;
  std::vector<TDockLayoutFrame> Children;
};

struct TDockLayout {
  uint32_t ContentWidth = 0;
  uint32_t ContentHeight = 0;
  std::optional<TDockLayoutFrame> Root;
};

// ASCII letters, digits and "_", not empty, at most kDockLayoutMaxName bytes.
bool IsDockComponentName(std::string_view name);

// A leaf whose name is not a component name is written with a name of length 0, which a reader
// drops.
std::string WriteDockLayout(const TDockLayout& layout);

// The layout, or nothing when the stream is not one whole layout: a wrong signature, fewer than
// 12 bytes, a cut, an unknown orientation, a leaf with children or an inner frame without any,
// more children than the bytes left can hold, nesting deeper than kDockLayoutMaxDepth, a visible
// flag other than 0 or 1, or a name that is not a component name (length 0 excepted). Bytes
// after the root frame are ignored.
std::optional<TDockLayout> ParseDockLayout(std::string_view bytes);

}  // namespace qm
