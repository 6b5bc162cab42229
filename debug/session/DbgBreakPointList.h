// The session copy of the breakpoints: the breakpoints by the file and line that the running
// interpreter knows them at, in which the frame reader looks up each statement it is told of.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

class TBreakPoint;

// The breakpoints at one line, the newest first.
using TBreakPointChain = std::vector<TBreakPoint*>;

// Paths are compared exactly, after "." and ".." parts and doubled separators are resolved.
std::string NormalisedBreakPointPath(std::string_view path);

class TDbgBreakPointList {
public:
  // file is normalised already.
  void Add(TBreakPoint& breakPoint, const std::string& file, int32_t line);
  void Remove(TBreakPoint& breakPoint, const std::string& file, int32_t line);
  // None when no breakpoint is at that line.
  const TBreakPointChain* Find(const std::string& file, int32_t line) const;
  void Clear() { files_.clear(); }
  bool Empty() const { return files_.empty(); }

private:
  std::unordered_map<std::string, std::map<int32_t, TBreakPointChain>> files_;
};

}  // namespace qm
