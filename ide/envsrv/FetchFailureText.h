// What the user is told when a web server's environment could not be fetched: the reason in
// Japanese, then the transfer's own text so that nothing it said is lost.
#pragma once

#include <string>

#include "platform/web/HttpGet.h"

namespace qm {

// The message for a fetch that ended with Failed or TooLarge.
std::string FetchFailureText(const THttpGetResult& result);

}  // namespace qm
