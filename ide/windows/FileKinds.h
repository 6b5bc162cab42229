// What kind of file a name stands for (Perl script, module, CGI script, project, HTML page or
// anything else) and the picture that shows it in menus and file lists.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class TDebugOption;

// The pictures of the file kinds in the main window's image list; -1 until the main window has
// added them.
struct TFileKindImages {
  int32_t PerlScript = -1;  // ".pl"
  int32_t PerlModule = -1;  // ".pm"
  int32_t CgiScript = -1;   // ".cgi"
  int32_t Project = -1;     // ".qnp"
  int32_t Html = -1;        // ".html", ".htm"
  int32_t Other = -1;
  int32_t DebugTarget = -1;  // the file the debug commands run
};
TFileKindImages& FileKindImages();

// The pictures of pages that are not plain files: each file kind's picture with a padlock lies
// WriteProtectedOffset places after the kind's own (0 until added), and a run's output page has its own.
struct TPageImages {
  int32_t WriteProtectedOffset = 0;
  int32_t Output = -1;
};
TPageImages& PageImages();
// The write-protected picture of a file kind's picture; the picture itself while there is none.
int32_t WriteProtectedImageIndex(int32_t kindImage);

// Extensions compare without regard to ASCII case; the rest of the name does not matter.
bool IsHtmlFileName(const std::string& fileName);
bool IsProjectFileName(const std::string& fileName);
int32_t FileKindImageIndex(const std::string& fileName);

// The debug option whose target IsDebugTarget compares with: the start-up sets it once the
// global objects exist and clears it before they are freed. Without one no file is the target.
void SetDebugTargetOption(const TDebugOption* option);
// File names compare exactly, as Linux tells them apart by letter case.
bool IsDebugTarget(const std::string& fileName);
// The debug-target picture for the debug target, else the picture of its kind.
int32_t FileKindImageIndexEx(const std::string& fileName);

}  // namespace qm
