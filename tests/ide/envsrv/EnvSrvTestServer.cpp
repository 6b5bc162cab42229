/*
 * Runs a small HTTP responder on a background thread of its own. The constructor binds and listens
 * before it starts that thread, so a test can connect as soon as the object exists. The thread
 * takes one connection at a time and finishes its answer before accepting the next. Reply and last
 * request cross between the test and the thread under one mutex; the stop flag, the count and the
 * part-sent flag are atomics. Waiting for input is cut into short polls, so that the destructor
 * can end it.
 */
#include "tests/ide/envsrv/EnvSrvTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace qm::test {

namespace {

TUniqueFd LoopbackSocket(uint16_t& port) {
  TUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("bind");
  // The port was left at 0 for bind, so the system picked a free one; getsockname tells which.
  socklen_t length = sizeof address;
  ::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

// Waits for fd to become readable while the server runs; false once it is told to stop.
bool WaitReadable(int fd, const std::atomic<bool>& stop) {
  while (!stop) {
    pollfd entry{fd, POLLIN, 0};
    // A timeout after 20 ms and an interrupted poll both lead back to the stop flag. A peer that
    // has closed counts as readable, and the recv that follows then gives 0.
    if (::poll(&entry, 1, 20) > 0) return true;
  }
  return false;
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // Without MSG_NOSIGNAL, sending to a client that has left would raise SIGPIPE and could end
    // the whole test program.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

}  // namespace

TEnvSrvTestServer::TEnvSrvTestServer() {
  listener_ = LoopbackSocket(port_);
  ::listen(listener_.Get(), 8);
  thread_ = std::thread([this] { Serve(); });
}

TEnvSrvTestServer::~TEnvSrvTestServer() {
  // The flag must be set before the join, since Serve loops until it sees it.
  stop_ = true;
  thread_.join();
}

std::string TEnvSrvTestServer::URL(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TEnvSrvTestServer::SetReply(TReply reply) {
  std::lock_guard lock(mutex_);
  reply_ = std::move(reply);
}

std::string TEnvSrvTestServer::LastRequest() const {
  std::lock_guard lock(mutex_);
  return lastRequest_;
}

uint16_t TEnvSrvTestServer::ClosedPort() {
  uint16_t port = 0;
  LoopbackSocket(port);  // bound, never listening, closed again
  return port;
}

bool TEnvSrvTestServer::Listening(uint16_t port) {
  TUniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return fd && ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

void TEnvSrvTestServer::Serve() {
  while (WaitReadable(listener_.Get(), stop_)) {
    TUniqueFd client(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client) continue;
    ++connections_;
    Answer(client.Get());
  }
}

void TEnvSrvTestServer::Answer(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!WaitReadable(client, stop_)) return;
    const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  TReply reply;
  {
    std::lock_guard lock(mutex_);
    // Stored before the first byte of the answer goes out, so a client that holds a reply finds
    // its own request here.
    lastRequest_ = request;
    reply = reply_;
  }
  std::string head = reply.StatusLine + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
  if (reply.WithLength) head += "Content-Length: " + std::to_string(reply.Body.size()) + "\r\n";
  head += "\r\n";
  if (!reply.Slow) {
    SendAll(client, head + reply.Body);
    ::shutdown(client, SHUT_WR);
    // Let the client read everything before the connection goes.
    while (WaitReadable(client, stop_) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    return;
  }
  // The length header still announces the whole body, so the client goes on waiting after these 16
  // bytes.
  SendAll(client, head + reply.Body.substr(0, 16));
  partSent_ = true;
  // Hold the rest back until the client gives up.
  while (WaitReadable(client, stop_) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
  }
}

}  // namespace qm::test
