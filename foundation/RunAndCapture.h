// Running a console program with a given input and collecting everything it prints.
#pragma once

#include <string>
#include <vector>

namespace qm {

// Runs commandLine (argv; argv[0] searched in PATH) with input on its standard input and collects
// its standard output and standard error, which share one pipe so they keep their write order.
// The input is fed while the output is read, so a child that writes before it has read all of
// its input cannot deadlock. timeoutMs (-1: no limit) bounds the whole run, until the child has
// ended and its output pipe has closed; at the limit the child's process group is killed.
// True, with output replaced by what was captured, when the child ran to its end. False, with
// output unchanged, when it could not be started or ran out of time.
bool RunAndCapture(const std::vector<std::string>& commandLine, const std::string& input, std::string& output,
                   int timeoutMs);

// The same with a command line typed as text, split into words by SplitCommandLine; a line with
// an unclosed quote or no words cannot be started.
bool RunAndCapture(const std::string& commandLine, const std::string& input, std::string& output, int timeoutMs);

}  // namespace qm
