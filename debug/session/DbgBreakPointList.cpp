/*
 * Finds the session's breakpoints by normalised path and then by line. It stores plain pointers
 * and does not own them, so the breakpoint list has to take an entry out before it frees the
 * breakpoint.
 */
#include "debug/session/DbgBreakPointList.h"

#include <algorithm>
#include <filesystem>

namespace qm {

std::string NormalisedBreakPointPath(std::string_view path) {
  // Works on the text alone: "/a/./b/../c.pl" becomes "/a/c.pl", and symbolic links are not
  // followed.
  return std::filesystem::path(path).lexically_normal().string();
}

void TDbgBreakPointList::Add(TBreakPoint& breakPoint, const std::string& file, int32_t line) {
  TBreakPointChain& chain = files_[file][line];
  chain.insert(chain.begin(), &breakPoint);
}

void TDbgBreakPointList::Remove(TBreakPoint& breakPoint, const std::string& file, int32_t line) {
  const auto fileIt = files_.find(file);
  if (fileIt == files_.end()) return;
  const auto lineIt = fileIt->second.find(line);
  if (lineIt == fileIt->second.end()) return;
  TBreakPointChain& chain = lineIt->second;
  chain.erase(std::remove(chain.begin(), chain.end(), &breakPoint), chain.end());
  // Emptied lines and files are dropped, so a chain returned by Find has at least one breakpoint.
  if (chain.empty()) fileIt->second.erase(lineIt);
  if (fileIt->second.empty()) files_.erase(fileIt);
}

const TBreakPointChain* TDbgBreakPointList::Find(const std::string& file, int32_t line) const {
  const auto fileIt = files_.find(file);
  if (fileIt == files_.end()) return nullptr;
  const auto lineIt = fileIt->second.find(line);
  return lineIt == fileIt->second.end() ? nullptr : &lineIt->second;
}

}  // namespace qm
