// A loopback HTTP server for the fetch tests: it answers every request with the reply set,
// counts its connections and keeps the last request; a slow reply sends a part of its body and
// then holds the connection until the client leaves.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/os/UniqueFd.h"

namespace qm::test {

class TEnvSrvTestServer {
public:
  struct TReply {
    std::string StatusLine = "HTTP/1.1 200 OK";
    std::string Body;
    // Send a Content-Length header; without one the body ends with the connection.
    bool WithLength = true;
    // Send the first bytes of the body only, then wait for the client to leave.
    bool Slow = false;
  };

  TEnvSrvTestServer();
  ~TEnvSrvTestServer();
  TEnvSrvTestServer(const TEnvSrvTestServer&) = delete;
  TEnvSrvTestServer& operator=(const TEnvSrvTestServer&) = delete;

  uint16_t Port() const { return port_; }
  std::string URL(const std::string& path = "/env.cgi") const;
  void SetReply(TReply reply);
  int Connections() const { return connections_; }
  // A slow reply's first bytes have gone out.
  bool PartSent() const { return partSent_; }
  std::string LastRequest() const;

  // A loopback port nothing listens on.
  static uint16_t ClosedPort();
  // Something takes connections on the loopback port.
  static bool Listening(uint16_t port);

private:
  void Serve();
  void Answer(int client);

  TUniqueFd listener_;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::atomic<bool> partSent_{false};
  mutable std::mutex mutex_;
  TReply reply_;
  std::string lastRequest_;
  std::thread thread_;
};

}  // namespace qm::test
