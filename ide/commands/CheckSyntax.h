// The syntax check of one script: its messages go to a cleared message window.
#pragma once

#include <string>

namespace qm {

// Clears the message window, shows it when hidden, and starts perl -wc on path with the
// environment option's interpreter. False when the check could not start (the user was told).
bool CheckSyntax(const std::string& path);

}  // namespace qm
