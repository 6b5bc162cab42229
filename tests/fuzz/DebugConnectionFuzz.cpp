// The debug connection as the module's side of a socket pair feeds it: the greeting, then frames
// read by the frame reader's thread. Its records must be the ones the frame assembler gives when
// the same bytes come whole or cut anywhere; every record's fields go through the field readers,
// watch values through their decoders and file names through the eval-name reader.
#include <sys/socket.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "debug/DBOutputMonitorThread.h"
#include "debug/DebugRecordDispatch.h"
#include "debug/FrameAssembler.h"
#include "debug/ReDizodSocket.h"
#include "debug/RecordFields.h"
#include "debug/WatchValue.h"
#include "platform/os/UniqueFd.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size > 64 * 1024) return 0;  // the socket pair's buffer holds what is written before reading
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) qm::fuzz::Fail("socketpair");
  qm::TReDizodSocket ours(ends[0]);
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

  std::string greeting, rest;
  const bool greeted = ours.ReadUntilZero(greeting, rest);
  const size_t zero = input.find('\0');
  if (zero == std::string_view::npos) {
    Check(greeting == input && greeted == (input.size() <= qm::TReDizodSocket::kMaxGreeting) && rest.empty(),
          "a greeting without its zero is all that came", Shown(input));
    module.join();
    return 0;
  }
  Check(greeted && greeting == input.substr(0, zero), "the greeting ends at the zero", Shown(input));
  const std::string_view frames = input.substr(zero + 1);
  Check(frames.starts_with(rest), "what came with the greeting starts the frames", Shown(input));

  TRecords read;
  {
    qm::TDBOutputMonitorThread reader(read);
    reader.StartReading(ours, rest);
    reader.WaitForIdle();
  }
  module.join();

  const std::vector<std::string> whole = Assembled({frames});
  Check(Assembled(qm::fuzz::CutIntoPieces(frames)) == whole, "frames whole and cut anywhere agree", Shown(frames));
  std::vector<std::string> expected = whole;
  if (!expected.empty() && expected.back() == "too long") expected.pop_back();
  Check(read.lines == expected, "the frame reader hands over the frames' records", Shown(frames));
  return 0;
}
