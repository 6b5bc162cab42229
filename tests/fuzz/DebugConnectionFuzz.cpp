// The debug connection as the module's side of a socket pair feeds it: the greeting, read by the
// accept server's greeting reader and taken only with the start's secret, then frames read by the
// frame reader's thread. The greeting is taken exactly when a plain reading of it finds the secret,
// also when its bytes come cut anywhere; the records must be the ones the frame assembler gives
// when the same bytes come whole or cut anywhere; every record's fields go through the field
// readers, watch values through their decoders and file names through the eval-name reader.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "debug/DBOutputMonitorThread.h"
#include "debug/DebugRecordDispatch.h"
#include "debug/DebugSecret.h"
#include "debug/FrameAssembler.h"
#include "debug/GreetingReader.h"
#include "debug/PendingGreetings.h"
#include "debug/ReDizodSocket.h"
#include "debug/RecordFields.h"
#include "debug/WatchValue.h"
#include "platform/os/UniqueFd.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

// The start's secret, as the corpus's greetings carry it.
constexpr std::string_view kSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void CheckFileName(std::string_view file) {
  int32_t number = -1;
  std::string_view inner;
  if (qm::ParseEvalName(file, number, inner)) {
    Check(number >= 0, "an eval number", Shown(file));
    Check(Inside(inner, file), "the eval's place lies in its name", Shown(file));
  }
}

// Every record as a line, each field read through the decoders the session uses.
class TRecords : public qm::TDebugRecordHandler {
public:
  std::vector<std::string> lines;

  bool AcceptsRecords() override { return true; }
  void ModuleWillRunStatement(const qm::TStatementRecord& record) override {
    CheckFileName(record.file);
    lines.push_back("D " + std::to_string(record.line) + " " + std::string(record.file));
  }
  void ModuleDidEnterSub() override { lines.push_back("C"); }
  void ModuleDidLeaveSub() override { lines.push_back("R"); }
  void ModuleDidFindConditionTrue(int32_t index) override { lines.push_back("B " + std::to_string(index)); }
  void ModuleDidEndConditions() override { lines.push_back("Z"); }
  void ModuleDidEvaluateWatch(const qm::TWatchResultRecord& record) override {
    std::string line = "N " + std::to_string(record.index) + " " + std::to_string(record.type);
    line += " " + std::to_string(static_cast<int>(qm::ResultStateOfType(record.type)));
    const qm::TScalarValue scalar = qm::SplitScalarValue(record.value);
    Check(Inside(scalar.text, record.value), "a scalar's text lies in its value", Shown(record.value));
    line += " " + std::to_string(static_cast<int>(scalar.state));
    size_t total = 0;
    for (const std::string_view item : qm::CutValueItems(record.value)) {
      Check(Inside(item, record.value), "an item lies in its value", Shown(record.value));
      total += 4 + item.size();
    }
    Check(total <= record.value.size(), "items hold no more than their value", Shown(record.value));
    lines.push_back(line + " " + std::string(record.value));
  }
  void ModuleDidFailWatch(int32_t index, std::string_view message) override {
    lines.push_back("E " + std::to_string(index) + " " + std::string(message));
  }
  void ModuleDidLoadFile(std::string_view file) override {
    CheckFileName(file);
    lines.push_back("L " + std::string(file));
  }
};

// Reads every field of a payload as a number, as the dispatcher may.
void ReadFields(std::string_view payload) {
  std::string_view rest = payload;
  while (!rest.empty()) {
    const size_t before = rest.size();
    int32_t value = 7;
    const std::string_view field = rest.substr(0, rest.find(','));
    if (!qm::ParseIntField(rest, value)) Check(value == 7, "a failed field leaves the value", Shown(field));
    Check(rest.size() < before || field.empty(), "each field read moves on", Shown(payload));
    if (rest.size() == before) break;
  }
}

std::vector<std::string> Assembled(const std::vector<std::string_view>& pieces) {
  TRecords records;
  qm::TFrameAssembler assembler;
  for (const std::string_view piece : pieces) {
    const bool framed = assembler.Feed(piece, [&](std::string_view payload) {
      ReadFields(payload);
      qm::DispatchDebugRecord(payload, records);
    });
    if (!framed) {
      records.lines.push_back("too long");
      break;
    }
  }
  return records.lines;
}

// The greeting read plainly: its last blank-separated word, when it is "secret=" and the start's
// secret, makes it taken; the text before that word is what is kept.
std::optional<std::string_view> PlainlyTakenGreeting(std::string_view greeting) {
  const size_t blank = greeting.rfind(' ');
  const std::string_view word = blank == std::string_view::npos ? greeting : greeting.substr(blank + 1);
  if (word != "secret=" + std::string(kSecret)) return std::nullopt;
  return greeting.substr(0, blank == std::string_view::npos ? 0 : blank);
}

// The greeting reader fed the bytes cut anywhere agrees with the greeting's zero byte.
void CheckGreetingReaderPieces(std::string_view input) {
  qm::TGreetingReader reader;
  for (const std::string_view piece : qm::fuzz::CutIntoPieces(input)) reader.Feed(piece);
  const size_t zero = input.find('\0');
  const size_t length = zero == std::string_view::npos ? input.size() : zero;
  if (length > qm::TGreetingReader::kMaxGreeting) {
    Check(reader.State() == qm::TGreetingState::TooLong, "a greeting over its limit is too long", Shown(input));
  } else if (zero == std::string_view::npos) {
    Check(reader.State() == qm::TGreetingState::Incomplete && reader.Text() == input,
          "a greeting without its zero waits for more", Shown(input));
  } else {
    Check(reader.State() == qm::TGreetingState::Complete && reader.Text() == input.substr(0, zero),
          "the greeting ends at the zero", Shown(input));
    Check(input.substr(zero + 1).starts_with(reader.Rest()), "what came with the greeting starts the frames",
          Shown(input));
  }
}

// The accept server's reading of a connection: the connection when its greeting was taken.
std::optional<qm::TDebugConnection> GreetedConnection(qm::TUniqueFd socket) {
  using TClock = qm::TPendingGreetings::TClock;
  qm::TPendingGreetings greetings(std::string(kSecret), std::chrono::hours(1));
  greetings.Add(std::move(socket), {}, TClock::now());
  while (greetings.Count() > 0) {
    std::vector<pollfd> polled = greetings.PollList();
    if (::poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR) qm::fuzz::Fail("poll");
    std::vector<qm::TDebugConnection> greeted = greetings.Read(polled, TClock::now());
    if (!greeted.empty()) return std::move(greeted.front());
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size > 64 * 1024) return 0;  // the socket pair's buffer holds what is written before reading
  CheckGreetingReaderPieces(input);
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) qm::fuzz::Fail("socketpair");
  qm::TUniqueFd peer(ends[1]);
  std::thread module([&] {
    std::string_view left = input;
    while (!left.empty()) {
      const ssize_t sent = ::send(peer.Get(), left.data(), left.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) break;
      left.remove_prefix(static_cast<size_t>(sent));
    }
    ::shutdown(peer.Get(), SHUT_WR);
  });

  std::optional<qm::TDebugConnection> connection = GreetedConnection(qm::TUniqueFd(ends[0]));
  const size_t zero = input.find('\0');
  const std::optional<std::string_view> taken =
      zero == std::string_view::npos ? std::nullopt : PlainlyTakenGreeting(input.substr(0, zero));
  Check(connection.has_value() == taken.has_value(), "a greeting is taken exactly with the secret", Shown(input));
  if (zero == std::string_view::npos) {
    module.join();
    return 0;
  }
  const std::string_view frames = input.substr(zero + 1);
  const std::vector<std::string> whole = Assembled({frames});
  Check(Assembled(qm::fuzz::CutIntoPieces(frames)) == whole, "frames whole and cut anywhere agree", Shown(frames));
  if (!connection) {
    module.join();
    return 0;
  }
  Check(connection->greeting == *taken, "the greeting is kept without its secret", Shown(input));
  Check(frames.starts_with(connection->received), "what came with the greeting starts the frames", Shown(input));

  TRecords read;
  {
    qm::TReDizodSocket ours(connection->socket.Release());
    qm::TDBOutputMonitorThread reader(read);
    reader.StartReading(ours, connection->received);
    reader.WaitForIdle();
  }
  module.join();

  std::vector<std::string> expected = whole;
  if (!expected.empty() && expected.back() == "too long") expected.pop_back();
  Check(read.lines == expected, "the frame reader hands over the frames' records", Shown(frames));
  return 0;
}
