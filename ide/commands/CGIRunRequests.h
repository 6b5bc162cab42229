// CGI requests from the browser windows and the request queue: each runs at once when the
// session is idle and nothing waits before it, else it waits in the queue until the session ends.
#pragma once

#include <cstdint>
#include <string>

#include "debug/cgi/CGICue.h"

namespace qm {

// The session set for the request (method: 0 GET, 1 POST, 2 multipart POST); its response is
// collected for the browser. False when a page could not be saved.
bool PrepareCGIRun(bool step, uint8_t method, const std::string& script, const std::string& data,
                   const std::string& boundary);
// Prepares and starts the request: stepping at its first statement or running. False when it
// could not be prepared.
bool RunCGIRequest(const TCGICue& cue);
// Runs the request when the session is idle, the queue empty and the queue window running
// requests (true); otherwise it waits at the queue's end (false).
bool RunOrQueueCGIRequest(const TCGICue& cue);
// Starts the first waiting request when the session is idle and the queue window runs requests;
// its window shows that it runs.
void RunNextCGIRequest();

}  // namespace qm
