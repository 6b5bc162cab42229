/*
 * Splits paths into folder parts and a file name, works on those parts and joins them again with
 * "/". Parse and Build are the two ends of that route: ExpandPath resolves "." and ".." between
 * them, while MakeRelativePath parses two paths and compares their folders. These work on the text
 * alone; LongPathName is the one that asks the file system.
 */
#include "foundation/PathNames.h"

#include <sys/stat.h>

namespace qm {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

void TFileNameParser::Parse(const std::string& path) {
  DirParts.clear();
  FileName.clear();
  Absolute = !path.empty() && IsSeparator(path.front());
  size_t start = 0;
  // The "<=" gives an empty path, or one ending in a separator, a last turn that finds an empty
  // file name: "a/" ends with DirParts {a} and FileName "".
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string part = path.substr(start, end - start);
    if (end == path.size()) {
      FileName = part;
      break;
    }
    if (!part.empty()) DirParts.push_back(part);
    start = end + 1;
  }
}

std::string TFileNameParser::Build() const {
  std::string path = Absolute ? "/" : "";
  for (const std::string& part : DirParts) path += part + "/";
  return path + FileName;
}

// With baseDir "/a/b", the name "../c/x.pl" is parsed as "/a/b/../c/x.pl"; ".." drops "b" and the
// result is "/a/c/x.pl".
void ExpandPath(const std::string& baseDir, const std::string& fileName, std::string& result) {
  TFileNameParser parser;
  parser.Parse(fileName);
  if (!parser.Absolute) {
    const bool hasSeparator = !baseDir.empty() && IsSeparator(baseDir.back());
    parser.Parse(baseDir + (hasSeparator || baseDir.empty() ? "" : "/") + fileName);
  }
  std::vector<std::string> kept;
  for (const std::string& part : parser.DirParts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!kept.empty() && kept.back() != "..")
        kept.pop_back();
      else if (!parser.Absolute)
        kept.push_back(part);  // a relative path may climb above where it starts
      continue;
    }
    kept.push_back(part);
  }
  parser.DirParts = std::move(kept);
  // Parse leaves a final "." or ".." in FileName, out of the loop's sight. It means a folder, so
  // it is applied to DirParts and cleared: "/a/b/.." becomes "/a/".
  if (parser.FileName == "." || parser.FileName == "..") {
    if (parser.FileName == "..") {
      if (!parser.DirParts.empty() && parser.DirParts.back() != "..")
        parser.DirParts.pop_back();
      else if (!parser.Absolute)
        parser.DirParts.push_back("..");  // climbing on above where a relative path starts
    }
    parser.FileName.clear();
  }
  result = parser.Build();
}

std::string ExpandPath(const std::string& baseDir, const std::string& fileName) {
  std::string result;
  ExpandPath(baseDir, fileName, result);
  return result;
}

void MakeRelativePath(const std::string& basePath, const std::string& targetPath, std::string& result) {
  TFileNameParser base, target;
  base.Parse(basePath);
  target.Parse(targetPath);
  if (base.Absolute != target.Absolute) {
    result = targetPath;
    return;
  }
  size_t common = 0;
  while (common < base.DirParts.size() && common < target.DirParts.size() &&
         base.DirParts[common] == target.DirParts[common])
    ++common;
  result.clear();
  // One "../" for each base folder below the shared ones: from "/a/b/" to "/a/c/x.pl" common is 1,
  // which gives "../c/x.pl".
  for (size_t i = common; i < base.DirParts.size(); ++i) result += "../";
  if (result.empty()) result = "./";
  for (size_t i = common; i < target.DirParts.size(); ++i) result += target.DirParts[i] + "/";
  result += target.FileName;
}

std::string MakeRelativePath(const std::string& basePath, const std::string& targetPath) {
  std::string result;
  MakeRelativePath(basePath, targetPath, result);
  return result;
}

std::string LongPathName(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 ? path : std::string();
}

}  // namespace qm
