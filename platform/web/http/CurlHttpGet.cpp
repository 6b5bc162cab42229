/*
 * Performs one blocking GET with libcurl and sorts its end into complete, cancelled, too large or
 * a failure with a reason. While curl_easy_perform runs, curl calls back into one TTransfer on the
 * stack: body bytes go to the sink, the latest status line is kept, the abort flag is polled and
 * stages are reported. Afterwards the checks go from the specific to the general, since a cancel,
 * an excess of bytes or a refused tunnel also appears as an ordinary curl error.
 */
#include "platform/web/http/CurlHttpGet.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

namespace {

// curl_global_init must not race with itself on older libcurl; call_once makes other threads wait
// until the first call is done.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The state shared by curl's callbacks. The pointers are borrowed from CurlHttpGet's arguments and
// must be set before the transfer starts, as the callbacks use them unchecked.
struct TTransfer {
  const THttpBodySink* body = nullptr;
  const std::atomic<bool>* abort = nullptr;
  const THttpStageEvent* onStage = nullptr;
  int64_t maxBytes = 0;
  int64_t received = 0;
  bool tooLarge = false;
  bool sending = false;
  // The last status line: a proxy's own answer comes before the server's.
  std::string statusLine;

  void Stage(THttpStage stage, int64_t bytes) const {
    if (*onStage) (*onStage)(stage, bytes);
  }
};

// Taking fewer bytes than offered makes curl stop. With maxBytes 1000 and 900 received, a block of
// 100 still fits; a block of 101 is refused whole, and the sink sees none of it.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<TTransfer*>(user);
  const auto bytes = static_cast<int64_t>(size * count);
  if (transfer.received + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  // An exception must not unwind through curl's C code. It becomes a write error, which FailureOf
  // reports as Other.
  try {
    (*transfer.body)(data, bytes);
  } catch (...) {
    return 0;
  }
  transfer.received += bytes;
  transfer.Stage(THttpStage::Receiving, transfer.received);
  return size * count;
}

// Curl passes one header line at a time, without a terminating null. Each new status line replaces
// the last, so after redirects or a proxy login the final answer's line remains, without its line
// end.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<TTransfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    transfer.statusLine = line;
  }
  return size * count;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<TTransfer*>(user);
  // A non-zero return ends the transfer with CURLE_ABORTED_BY_CALLBACK, which becomes Cancelled.
  if (transfer.abort->load()) return 1;
  return 0;
}

int Debug(CURL*, curl_infotype type, char*, size_t, void* user) {
  auto& transfer = *static_cast<TTransfer*>(user);
  // The first request header sent marks the stage; the flag keeps redirects and repeated requests
  // from reporting it again.
  if (type == CURLINFO_HEADER_OUT && !transfer.sending) {
    transfer.sending = true;
    transfer.Stage(THttpStage::Sending, 0);
  }
  return 0;
}

// Covers transport errors only: an HTTP error status is no curl error here and goes to
// FailureOfStatus.
THttpFailure FailureOf(CURLcode code, bool throughProxy) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return THttpFailure::BadURL;
    case CURLE_COULDNT_RESOLVE_HOST:
      return THttpFailure::HostNotFound;
    case CURLE_COULDNT_RESOLVE_PROXY:
      return THttpFailure::ProxyNotFound;
    case CURLE_COULDNT_CONNECT:
      // With a proxy the connection made is the proxy's: the server's is the proxy's to report.
      return throughProxy ? THttpFailure::ProxyUnreachable : THttpFailure::ServerUnreachable;
    case CURLE_OPERATION_TIMEDOUT:
      return THttpFailure::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return THttpFailure::SecureConnection;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return THttpFailure::ConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
      return THttpFailure::TooManyRedirects;
    default:
      return THttpFailure::Other;
  }
}

// Whether a login was given decides between refused and needed on 407. A 401 counts as the proxy's
// refusal only when a proxy user name was sent; otherwise it is a plain status.
THttpFailure FailureOfStatus(long status, const std::optional<THttpProxy>& proxy) {
  const bool login = proxy && !proxy->UserName.empty();
  if (status == 407) return login ? THttpFailure::ProxyLoginRefused : THttpFailure::ProxyLoginNeeded;
  if (status == 401 && login) return THttpFailure::ProxyLoginRefused;
  return THttpFailure::Status;
}

// Frees the handle on each return path of CurlHttpGet.
struct TCurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

THttpGetResult CurlHttpGet(const THttpGetRequest& request, const THttpBodySink& body, const std::atomic<bool>& abort,
                           const THttpStageEvent& onStage) {
  InitCurlOnce();
  THttpGetResult result;
  std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
  if (!curl) {
    result.Failure = THttpFailure::Other;
    result.Error = curl_easy_strerror(CURLE_FAILED_INIT);
    return result;
  }
  TTransfer transfer;
  transfer.body = &body;
  transfer.abort = &abort;
  transfer.onStage = &onStage;
  transfer.maxBytes = request.MaxBytes;
  // Zeroed, so an empty first character later means that curl left no text of its own.
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, request.URL.c_str());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  // Signals cannot reach a worker thread's name lookup.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeoutMs));
  // A web server is asked over HTTP only, and its redirections stay there.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  // Stops early when the server declares a larger size. Undeclared sizes are caught by WriteBody,
  // which counts what really arrives.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  // Progress is called only with this switched off, and without it the abort flag would go unread.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, Debug);
  curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &transfer);
  // Debug is called only in verbose mode; having a debug function also keeps the trace off stderr.
  curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L);
  if (request.Proxy) {
    const THttpProxy& proxy = *request.Proxy;
    curl_easy_setopt(handle, CURLOPT_PROXY, proxy.Server.c_str());
    // Zero or less leaves the port to the server string or to curl's default.
    if (proxy.Port > 0) curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(proxy.Port));
    if (!proxy.UserName.empty()) {
      curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME, proxy.UserName.c_str());
      curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD, proxy.PassWord.c_str());
      // Curl picks the method from the proxy's challenge, so a 407 may come before the real
      // answer.
      curl_easy_setopt(handle, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    }
  } else {
    // An empty proxy turns off the proxies of the environment too: no proxy means none.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
  }
  transfer.Stage(THttpStage::Connecting, 0);
  const CURLcode code = curl_easy_perform(handle);
  if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.Outcome = THttpGetOutcome::Cancelled;
    return result;
  }
  // Has to precede the general error check: WriteBody's refusal arrives as a write error and would
  // be reported as Other.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.Outcome = THttpGetOutcome::TooLarge;
    return result;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  result.Status = static_cast<int32_t>(status);
  long tunnelStatus = 0;
  curl_easy_getinfo(handle, CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
  if (code != CURLE_OK && tunnelStatus >= 400) {
    // An https request through a proxy: the proxy answered the tunnel's CONNECT with a refusal.
    result.Status = static_cast<int32_t>(tunnelStatus);
    // A 401 is passed on as 407, so the reason is always about the login: without a user name it
    // gives ProxyLoginNeeded, where 401 itself would give Status. A 403 gives ProxyTunnelRefused.
    result.Failure = tunnelStatus == 401 || tunnelStatus == 407 ? FailureOfStatus(407, request.Proxy)
                                                                : THttpFailure::ProxyTunnelRefused;
    result.Error = transfer.statusLine.empty() ? "HTTP " + std::to_string(tunnelStatus) : transfer.statusLine;
    return result;
  }
  if (code != CURLE_OK) {
    result.Failure = FailureOf(code, request.Proxy.has_value());
    // Curl's own text for this transfer is more precise than the general one for the code.
    result.Error = errorText[0] ? errorText : curl_easy_strerror(code);
    return result;
  }
  // Curl counts a 404 as a success because CURLOPT_FAILONERROR is not set, so the error page's
  // body has already gone to the sink.
  if (status >= 400) {
    result.Failure = FailureOfStatus(status, request.Proxy);
    result.Error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    return result;
  }
  result.Outcome = THttpGetOutcome::Complete;
  return result;
}

}  // namespace qm
