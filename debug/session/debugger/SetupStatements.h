// The Perl statements that prepare a debugged script's environment before it runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "debug/session/debugger/DebugRunSettings.h"

namespace qm {

// text inside a single-quoted Perl literal: "\" and "'" escaped, so that the literal holds
// exactly text and nothing in it runs.
std::string QuotePerlLiteral(std::string_view text);

// One statement per frame, in the order the module runs them: the cleared environment, the
// CGI variables, then the run's own variables.
std::vector<std::string> SetupStatements(const TDebugRunSettings& settings);

}  // namespace qm
