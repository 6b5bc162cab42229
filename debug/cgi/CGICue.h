// One CGI request that a browser window submitted: what to run, how, and where its answer goes.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class TCGIRequestWindow;

enum TCGIMethod : uint8_t { cmGet = 0, cmPost = 1, cmMultipartPost = 2 };

struct TCGICue {
  // Start the script stepping instead of running it.
  bool Step = false;
  uint8_t Method = cmGet;
  // The script's full path.
  std::string Script;
  // The boundary of a multipart body.
  std::string Boundary;
  // The query string of a GET or the body of a POST.
  std::string Data;
  // The target frame of the submission.
  std::string Frame;
  // The window that submitted it and shows its answer; not owned.
  TCGIRequestWindow* Window = nullptr;
};

}  // namespace qm
