// One blocking HTTP or HTTPS GET into a stream, directly or through a proxy with user and password; for
// worker threads. The transfer reads an abort flag as it runs and reports its stage.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/rtl/Stream.h"

namespace qm {

struct THttpProxy {
  std::string Server;
  // 0: the protocol's default.
  int32_t Port = 0;
  // Empty: the proxy asks for no authentication.
  std::string UserName;
  std::string PassWord;
};

struct THttpGetRequest {
  std::string URL;
  // Without one the request goes straight to the server, whatever the process environment says.
  std::optional<THttpProxy> Proxy;
  int32_t ConnectTimeoutMs = 30000;
  // A reply body larger than this fails the transfer.
  int64_t MaxBytes = int64_t{16} * 1024 * 1024;
};

enum class THttpStage : uint8_t { Connecting, Sending, Receiving };

// Called on the transfer's thread; bytes: received so far (Receiving only).
using THttpStageEvent = std::function<void(THttpStage stage, int64_t bytes)>;

enum class THttpGetOutcome : uint8_t { Complete, Cancelled, Failed, TooLarge };

// Why a transfer failed, so that the caller can say it in the user's words.
enum class THttpFailure : uint8_t {
  None,
  // Not an http or https address, or not an address at all.
  BadURL,
  HostNotFound,
  ProxyNotFound,
  ServerUnreachable,
  ProxyUnreachable,
  TimedOut,
  SecureConnection,
  // The connection ended before the reply was whole, or carried no reply.
  ConnectionLost,
  TooManyRedirects,
  // The proxy was given a user name and refused it or its password.
  ProxyLoginRefused,
  // The proxy asks for a user name and password and none was given.
  ProxyLoginNeeded,
  // The proxy would not open the way to an https server (THttpGetResult::Status: its answer).
  ProxyTunnelRefused,
  // Any other reply status of 400 or above: THttpGetResult::Status.
  Status,
  // The program's HTTP client module could not be loaded; THttpGetResult::Error says why.
  ClientMissing,
  Other,
};

struct THttpGetResult {
  THttpGetOutcome Outcome = THttpGetOutcome::Failed;
  THttpFailure Failure = THttpFailure::None;
  // The reply's status code, when a reply came.
  int32_t Status = 0;
  // Failed: the transfer's own error text, or the status line of a reply that is not a success.
  std::string Error;
};

// Writes the reply body to into at its position. A reply status of 400 or above is a failure
// whose text is the status line. Through a proxy given a user name, a 401 counts as the proxy's
// refusal: the request carries no login for the server, and a proxy that checks logins answers
// 401 or 407 by its kind.
THttpGetResult HttpGet(const THttpGetRequest& request, TStream& into, const std::atomic<bool>& abort,
                       const THttpStageEvent& onStage = {});

}  // namespace qm
