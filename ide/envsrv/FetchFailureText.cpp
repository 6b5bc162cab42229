/*
 * Turns a failed fetch's result into one message. An oversized reply has a text of its own;
 * otherwise the failure kind picks a reason, an HTTP status refines it, and the reason is joined
 * with the transfer's error text.
 */
#include "ide/envsrv/FetchFailureText.h"

#include <QString>

#include "resources/EnvSrvTexts.h"

namespace qm {

namespace {

// The exact codes come first, then the range: 404 and 410 share a text, 503 falls under the server
// error, and a code such as 418 gets the general status text.
const char* StatusReason(int32_t status) {
  if (status == 401) return kTextEnvSrvServerLogin;
  if (status == 403) return kTextEnvSrvForbidden;
  if (status == 404 || status == 410) return kTextEnvSrvNotFound;
  if (status >= 500) return kTextEnvSrvServerError;
  return kTextEnvSrvStatus;
}

const char* Reason(const THttpGetResult& result) {
  switch (result.Failure) {
    case THttpFailure::BadURL: return kTextEnvSrvBadURL;
    case THttpFailure::HostNotFound: return kTextEnvSrvHostNotFound;
    case THttpFailure::ProxyNotFound: return kTextEnvSrvProxyNotFound;
    case THttpFailure::ServerUnreachable: return kTextEnvSrvServerUnreachable;
    case THttpFailure::ProxyUnreachable: return kTextEnvSrvProxyUnreachable;
    case THttpFailure::TimedOut: return kTextEnvSrvTimedOut;
    case THttpFailure::SecureConnection: return kTextEnvSrvSecure;
    case THttpFailure::ConnectionLost: return kTextEnvSrvConnectionLost;
    case THttpFailure::TooManyRedirects: return kTextEnvSrvTooManyRedirects;
    case THttpFailure::ProxyLoginRefused: return kTextEnvSrvProxyLoginRefused;
    case THttpFailure::ProxyLoginNeeded: return kTextEnvSrvProxyLoginNeeded;
    case THttpFailure::ProxyTunnelRefused: return kTextEnvSrvProxyTunnel;
    case THttpFailure::ClientMissing: return kTextEnvSrvClientMissing;
    case THttpFailure::Status: return StatusReason(result.Status);
    case THttpFailure::None:
    case THttpFailure::Other: break;
  }
  return kTextEnvSrvOther;
}

}  // namespace

std::string FetchFailureText(const THttpGetResult& result) {
  if (result.Outcome == THttpGetOutcome::TooLarge) return kTextEnvSrvTooLarge;
  // Both texts go in with one arg() call, so a sequence like %20 in either is kept rather than
  // taken for a place marker.
  return QString::fromUtf8(kTextEnvSrvFailed)
      .arg(QString::fromUtf8(Reason(result)), QString::fromStdString(result.Error))
      .toStdString();
}

}  // namespace qm
