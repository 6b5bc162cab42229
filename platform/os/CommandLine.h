// Turning a command line typed by the user into argv words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exception.h"

namespace qm {

QM_DECLARE_EXCEPTION(ECommandLineError, Exception);

// Splits text into words by the POSIX shell's quoting rules: blanks (space, tab, newline) separate
// words; a backslash outside quotes takes the next character literally (backslash-newline joins
// lines); single quotes keep everything up to the next single quote; double quotes keep
// everything, a backslash escaping only $ ` " \ and newline there. Nothing is expanded: $NAME, *,
// ~, #, | and ; are ordinary characters, since no shell ever sees the words. "" and '' make an
// empty word. A trailing lone backslash stays a backslash, as in the shell. An unclosed quote
// raises ECommandLineError.
std::vector<std::string> SplitCommandLine(std::string_view text);

}  // namespace qm
