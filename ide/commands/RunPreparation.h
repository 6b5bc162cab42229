// Preparing the debug session for a run of the debug target: the target itself, the saved
// pages, and the run, debug, CGI, environment and cookie settings copied into the session,
// with the output sent to the output page, a file or a buffer for the browser window.
#pragma once

#include <string>

#include "debug/session/ScriptInputEncoder.h"

namespace qm {

// The debug target is set, taken from the active source page when the environment option says
// so, or from the first editor window's source page when the user agrees. False: no target.
bool ResolveTarget();
// Idle: every page saved, the target resolved, the session prepared for it. A session already
// under way needs nothing. False: the command stops (the user was told why, or refused).
bool PrepareRun();
// The interpreter, output caching, environment settings and the input windows' pending edits.
void ApplyRunOptions();
// In CGI mode with the run settings' cookies in use, the cookie list becomes the session's cookie
// text; otherwise it is empty.
void ApplyCookieText();
// The session set for a run of script with the run and debug settings. False when something it
// needs is unusable (the user was told which); nothing was started then.
bool PrepareDebugRun(const std::string& script);
// The input text, environment and cookie text of the session's settings, typed as UTF-8, become
// the bytes of input's code, and the argument words are counted. When a code cannot hold some
// character (the breakpoint conditions' debugger code too), the user is asked whether the run
// goes on with "?" for them. False: the run stops (the user declined or was told why).
bool EncodeRunInput(TScriptInputEncoder& input);

// The output sink shared by every run: the output page, the output file or the browser buffer,
// by the run's output kind.
void SendRunOutput(const char* data, int64_t count);
// The run is over: its output file is closed and its output page stops receiving.
void EndRunOutput();

}  // namespace qm
