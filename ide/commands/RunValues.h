// What the last run was started with, kept for the handling of its end: where its input came
// from, where its output goes, and the CGI request it answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "editor/document/WorkStream.h"
#include "platform/rtl/FileStream.h"

namespace qm {

// 0 own console, 1 input text, 2 input file, 3 CGI request data of the run settings, 4 a CGI
// request from a browser window or the queue.
extern uint8_t RunInputKind;
// 0 own console, 1 output page, 2 output file, 4 browser window.
extern uint8_t RunOutputKind;
extern std::string RunRequestData;
// The script whose response goes to a browser window.
extern std::string RunBrowserScript;
// The output file of a run to a file; closed at the run's end.
extern std::unique_ptr<TFileStream> RunOutputStream;
// The response a browser window will show, collected while the script runs.
extern std::unique_ptr<TWorkStream> RunBrowserBuffer;
// The URL and frame of a CGI request from a browser window; every ordinary run clears them.
// Its window is RunCGIWindow (ide/cgi/WBWindow.h).
extern std::string RunCGIURL;
extern std::string RunCGIFrame;

// The output goes to the output file; a write that fails is remembered, and told at its close.
void WriteRunOutputFile(const char* data, int64_t count);
// Flushes and closes the output file, when one is open, telling the user when output was lost.
void CloseRunOutputFile();

}  // namespace qm
