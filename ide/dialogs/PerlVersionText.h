// The interpreter's version as the about dialog shows it, read from what the interpreter printed
// for `$]` ("5.036000": up to three digits of the major version, a point, three digits of the
// minor version and those of the patch level).
#pragma once

#include <string>
#include <string_view>

namespace qm {

// "Perl Version 5.36"; empty when the output does not start with such a version.
std::string PerlProductTextOf(std::string_view output);

// The last line the interpreter printed: warnings it gives on the same pipe before the version (a
// locale it cannot set) come first.
std::string_view LastPrintedLineOf(std::string_view output);

}  // namespace qm
