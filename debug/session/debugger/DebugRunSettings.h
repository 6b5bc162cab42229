// What a run of a script needs: filled by the run commands before each start.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CharCode.h"

namespace qm {

enum class TRequestMethod : uint8_t { Get = 0, PostUrlEncoded = 1, PostMultipart = 2, Head = 3 };

struct TDebugRunSettings {
  // Standard input, output and error go through pipes; otherwise the script gets a terminal of its
  // own ("own console").
  bool RedirectStreams = true;
  // Set in the script's %ENV before it runs, in this order.
  std::vector<std::pair<std::string, std::string>> Environment;
  bool ClearEnvironment = false;
  // Words by the shell's quoting rules, nothing expanded, as typed; each word reaches the script
  // in InputCode.
  std::string Arguments;
  TCharCode InputCode = TCharCode::ccUTF8n;
  std::string Switches;
  std::string PerlPath = "perl";
  std::string ScriptPath;
  // Standard input: the file when named, else the text. The texts below are the bytes the script
  // gets, already in its codes.
  std::string InputFileName;
  std::string InputText;
  // Standard output is kept and handed over at breaks and at its end only.
  bool CacheOutput = false;
  // An emulated CGI request: the request data goes to standard input.
  bool CGIMode = false;
  TRequestMethod Method = TRequestMethod::Get;
  std::string Boundary;
  std::string Cookie;
  std::string RequestData;
};

}  // namespace qm
