/*
 * Chooses menu and list pictures for files by name. The indexes live in two function-local statics
 * that start at their "not added" values and are filled through the returned references, so the
 * lookups work before the pictures exist. The debug target is checked ahead of the extension.
 */
#include "ide/windows/FileKinds.h"

#include <filesystem>
#include <string_view>

#include "ide/options/DebugOption.h"
#include "platform/rtl/AsciiText.h"

namespace qm {
namespace {

// Borrowed, not owned: the option must outlive its registration here, or be cleared first.
const TDebugOption* debugTargetOption = nullptr;

bool HasExtension(const std::string& fileName, std::string_view extension) {
  // The extension runs from the last dot, so "a.b.pl" gives ".pl", while a file named just ".pl"
  // has none and counts as another kind.
  return SameTextAscii(std::filesystem::path(fileName).extension().string(), extension);
}

}  // namespace

TFileKindImages& FileKindImages() {
  static TFileKindImages images;
  return images;
}

TPageImages& PageImages() {
  static TPageImages images;
  return images;
}

int32_t WriteProtectedImageIndex(int32_t kindImage) {
  const int32_t offset = PageImages().WriteProtectedOffset;
  // With an offset of 7, kind picture 72 becomes 79; a negative index stays as it is, since adding
  // to -1 would point at an unrelated picture.
  return kindImage < 0 || offset == 0 ? kindImage : kindImage + offset;
}

bool IsHtmlFileName(const std::string& fileName) {
  return HasExtension(fileName, ".html") || HasExtension(fileName, ".htm");
}

bool IsProjectFileName(const std::string& fileName) { return HasExtension(fileName, ".qnp"); }

int32_t FileKindImageIndex(const std::string& fileName) {
  const TFileKindImages& images = FileKindImages();
  if (HasExtension(fileName, ".pl")) return images.PerlScript;
  if (HasExtension(fileName, ".pm")) return images.PerlModule;
  if (HasExtension(fileName, ".cgi")) return images.CgiScript;
  if (IsProjectFileName(fileName)) return images.Project;
  if (IsHtmlFileName(fileName)) return images.Html;
  return images.Other;
}

void SetDebugTargetOption(const TDebugOption* option) { debugTargetOption = option; }

bool IsDebugTarget(const std::string& fileName) {
  // No target set matches no file, the nameless one included.
  return debugTargetOption && !debugTargetOption->Target().empty() && debugTargetOption->Target() == fileName;
}

int32_t FileKindImageIndexEx(const std::string& fileName) {
  return IsDebugTarget(fileName) ? FileKindImages().DebugTarget : FileKindImageIndex(fileName);
}

}  // namespace qm
