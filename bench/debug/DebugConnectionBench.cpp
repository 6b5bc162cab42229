// Statements per second when the IDE side answers every "D" with "NEXT" through our frame
// reader, for the real perl under the debugger module and for a C client that sends the same
// frames, beside the floor: a bare C client and server doing the same ping-pong on loopback,
// measured again in every round. The script writes how many times its loop body ran, and a perl
// run counts only when it ran all of them and every one came through as a statement.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "bench/common/RunStats.h"
#include "bench/debug/SessionBench.h"
#include "debug/DBOutputMonitorThread.h"
#include "debug/DebugFrame.h"
#include "debug/DebugPort.h"
#include "debug/DebugSecret.h"
#include "debug/QnSimpleServerThread.h"
#include "debug/ReDizodSocket.h"
#include "platform/gui/GuiCallQueueQt.h"
#include "platform/os/ChildProcess.h"

extern char** environ;

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStatements = 200000;
constexpr int kSteps = 2000;
const std::filesystem::path kScript = QM_BENCH_SCRIPT;
const std::filesystem::path kCountFile =
    std::filesystem::temp_directory_path() / ("qm-debug-bench-" + std::to_string(::getpid()) + ".count");

// How many times the script's loop body ran, as it wrote it; the file is removed.
long TakeLoopCount() {
  std::ifstream in(kCountFile);
  long count = -1;
  in >> count;
  in.close();
  std::filesystem::remove(kCountFile);
  return count;
}

// Throws unless perl ran the whole loop and at least that many statements came through.
void CheckEveryStatementRan(const char* who, long statements) {
  const long ran = TakeLoopCount();
  if (ran != kStatements || statements < ran)
    throw std::runtime_error(std::string(who) + ": the loop ran " + std::to_string(ran) + " of " +
                             std::to_string(kStatements) + " times, " + std::to_string(statements) +
                             " statements came through");
}

// The frame perl sends for the loop's body, so that every contender moves the same bytes.
std::string StatementFrame() {
  std::string frame;
  AppendTextFrame(frame, "D,main,3," + kScript.filename().string());
  return frame;
}

std::string NextFrame() {
  std::string frame;
  AppendTextFrame(frame, kCommandNext);
  return frame;
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The IDE side: counts statements and answers each with "NEXT" from the reader thread.
class NextAnswerer : public TDebugRecordHandler {
public:
  bool AcceptsRecords() override { return true; }
  void ModuleWillRunStatement(const TStatementRecord&) override {
    ++statements;
    socket->Send(next_.data(), static_cast<int>(next_.size()));
  }
  void ModuleDidEnterSub() override {}
  void ModuleDidLeaveSub() override {}
  void ModuleDidFindConditionTrue(int32_t) override {}
  void ModuleDidEndConditions() override {}
  void ModuleDidEvaluateWatch(const TWatchResultRecord&) override {}
  void ModuleDidFailWatch(int32_t, std::string_view) override {}
  void ModuleDidLoadFile(std::string_view) override {}

  TReDizodSocket* socket = nullptr;
  std::atomic<long> statements{0};

private:
  const std::string next_ = NextFrame();
};

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) _exit(3);
    data += sent;
    size -= static_cast<size_t>(sent);
  }
}

void ReadExactly(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = ::recv(fd, data, size, 0);
    if (got <= 0) _exit(4);
    data += got;
    size -= static_cast<size_t>(got);
  }
}

int ConnectNoDelay(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(2);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

// A forked process that plays the module: greeting (with secret), then each statement frame and
// a wait for the 8 bytes of "NEXT".
pid_t StartCClient(uint16_t port, bool greet, const std::string& secret = {}) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ConnectNoDelay(port);
  if (greet) {
    const std::string greeting = "bench secret=" + secret + '\0';
    WriteAll(fd, greeting.data(), greeting.size());
    char setupEnd[4];
    ReadExactly(fd, setupEnd, sizeof setupEnd);
  }
  const std::string statement = StatementFrame();
  char answer[8];
  for (int i = 0; i < kStatements; ++i) {
    WriteAll(fd, statement.data(), statement.size());
    ReadExactly(fd, answer, sizeof answer);
  }
  _exit(0);
}

// The IDE side through our accept server and frame reader; the module is perl or the C client.
double OurReader(bool withPerl) {
  TQnSimpleServerThread server;
  server.SetPort(0);
  server.ResetFlags();
  if (!server.StartListening()) return 0;
  TChildProcess perl;
  pid_t client = -1;
  if (withPerl) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.push_back(*entry);
    environment.push_back("PERL5LIB=" + (std::filesystem::path(QM_SHARE_DIR) / "perl").string());
    environment.push_back(std::string(kDebugPortVariable) + "=" + std::to_string(server.ListeningPort()));
    environment.push_back(std::string(kDebugSecretVariable) + "=" + server.Secret());
    if (!perl.Start({.argv = {"perl", "-d:ReDizod", kScript.filename().string()},
                     .workingDirectory = kScript.parent_path(),
                     .environment = environment,
                     .input = TChildStream::Null}))
      return 0;
  } else {
    client = StartCClient(server.ListeningPort(), true, server.Secret());
  }
  if (!server.WaitForConnection(withPerl ? &perl : nullptr)) return 0;
  TDebugConnection connection = server.TakeConnection();
  server.StopListening();
  TReDizodSocket socket(connection.socket.Release());
  NextAnswerer answerer;
  answerer.socket = &socket;
  TDBOutputMonitorThread reader(answerer);
  const auto start = Clock::now();
  reader.StartReading(socket, connection.received);
  const char setupEnd[4] = {0, 0, 0, 0};
  socket.Send(setupEnd, sizeof setupEnd);
  // The module's end first, blocked in the wait for it: the reader's own wait for idle looks
  // every millisecond, and those wake-ups would take turns on the one core from the ping-pong
  // timed here, which the floor does not pay. The reader ends on the connection's close.
  if (withPerl)
    perl.Wait(-1);
  else
    ::waitpid(client, nullptr, 0);
  reader.WaitForIdle();
  const double seconds = Seconds(start);
  if (withPerl) CheckEveryStatementRan("perl -d:ReDizod", answerer.statements);
  return static_cast<double>(answerer.statements) / seconds;
}

// The floor: plain sockets on both sides. The server takes whatever one receive brings and
// answers every complete frame in it, as lean as a frame reader can be.
double BareFloor() {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::listen(listener, 1);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const pid_t client = StartCClient(ntohs(address.sin_port), false);
  const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const std::string next = NextFrame();
  std::vector<char> buffer(65536);
  size_t fill = 0;
  int answered = 0;
  const auto start = Clock::now();
  while (answered < kStatements) {
    const ssize_t got = ::recv(fd, buffer.data() + fill, buffer.size() - fill, 0);
    if (got <= 0) break;
    fill += static_cast<size_t>(got);
    size_t at = 0;
    while (fill - at >= kFrameHeaderSize) {
      unsigned char header[kFrameHeaderSize];
      std::memcpy(header, buffer.data() + at, sizeof header);
      const size_t size = kFrameHeaderSize + FrameLengthOf(header);
      if (fill - at < size) break;
      WriteAll(fd, next.data(), next.size());
      ++answered;
      at += size;
    }
    std::memmove(buffer.data(), buffer.data() + at, fill - at);
    fill -= at;
  }
  const double seconds = Seconds(start);
  ::waitpid(client, nullptr, 0);
  ::close(fd);
  ::close(listener);
  return answered / seconds;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
  using namespace qm;
  IgnoreBrokenPipeSignal();
  QCoreApplication application(argc, argv);
  TGuiCallQueueQt callQueue;
  ::setenv("QM_BENCH_COUNT_FILE", kCountFile.c_str(), 1);
  // Rates, the contenders taking turns, the floor measured in every round.
  std::vector<bench::TRunStats> rates;
  try {
    rates = bench::RunInterleaved({[] { return BareFloor(); }, [] { return OurReader(true); },
                                   [] { return OurReader(false); },
                                   [] {
                                     const double rate = SessionStatementsPerSecond(kScript, kStatements);
                                     CheckEveryStatementRan("the debug session", kStatements);
                                     return rate;
                                   }});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_debug: %s\n", error.what());
    return 1;
  }
  const double floor = rates[0].Median;
  const double perl = rates[1].Median;
  const double cClient = rates[2].Median;
  const double session = rates[3].Median;
  auto range = [](const bench::TRunStats& stats) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f-%.0f)", stats.Min, stats.Max);
    return std::string(text);
  };
  const TStepLatency step = SessionStepLatency(kScript, kSteps);
  std::printf("debug connection: %d statements, each answered with NEXT; every perl run checked to have run them all\n",
              kStatements);
  bench::PrintRunNote();
  std::printf("  perl -d:ReDizod, our frame reader   %10.0f statements/s %-20s %5.1f %% of the floor\n", perl,
              range(rates[1]).c_str(), 100 * perl / floor);
  std::printf("  C client, our frame reader          %10.0f statements/s %-20s %5.1f %% of the floor\n", cClient,
              range(rates[2]).c_str(), 100 * cClient / floor);
  std::printf("  C client, C server (the floor)      %10.0f statements/s %-20s\n", floor, range(rates[0]).c_str());
  std::printf("  perl, the debug session            %10.0f statements/s %-20s %5.1f %% of the plain reader\n", session,
              range(rates[3]).c_str(), 100 * session / perl);
  std::printf("    (1,000 breakpoints in another file, one on a line never reached)\n");
  std::printf("step over to the break on the GUI thread, %d steps: median %.3f ms, 99th percentile %.3f ms;\n", kSteps,
              step.medianMs, step.p99Ms);
  std::printf("  the floor's round trip %.3f ms\n", 1000 / floor);
  return perl > 0 && cClient > 0 && session > 0 ? 0 : 1;
}
