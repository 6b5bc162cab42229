// The running instances' shared list file and the requests one instance sends another: an
// instance joins whatever the list file holds, then answers raw request bytes on its socket.
// A well-formed user message reaches the handler with its payload and is answered with the
// handler's result; anything else gets no answer.
//
// Input: the list file's bytes, "\n--\n", then the request's bytes.
#include <cstring>
#include <string>

#include "foundation/InstanceList.h"
#include "platform/os/RuntimeDirectory.h"
#include "tests/foundation/InstanceSocketBytes.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/TestEnvironment.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

struct TReceived {
  int calls = 0;
  int32_t message = 0;
  std::string payload;
  void Take(qm::TObject*, int32_t msg, int32_t& result, const std::string& bytes) {
    ++calls;
    message = msg;
    payload = bytes;
    result = static_cast<int32_t>(bytes.size()) + 1;
  }
};

// The socket listed last: the instance that joined last.
std::string LastListedSocket(const std::string& name) {
  std::string text = qm::test::ReadWholeFile(qm::RuntimeDirectory() / (qm::RuntimeFileName(name) + ".instances"));
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
}

uint32_t Word(std::string_view bytes, size_t at) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 128 * 1024) return 0;
  qm::fuzz::TFuzzInput input(data, size);
  const std::string listFile(input.Part());
  const std::string request(input.Rest());
  const std::string name = "fuzz";
  qm::test::WriteWholeFile(qm::RuntimeDirectory() / (qm::RuntimeFileName(name) + ".instances"), listFile);

  TReceived received;
  qm::TInstanceList list(name, "fuzz-instances");
  list.SetOnMessage(qm::TInstanceList::TMessageEvent::Of<&TReceived::Take>(&received));
  Check(list.Count() >= 1, "the list holds this instance", Shown(listFile));
  const qm::test::TRawAnswer answer = qm::test::SendRawBytes(LastListedSocket(name), request);

  const bool message = request.size() >= 12 && Word(request, 0) == qm::test::kUserMessageFrame &&
                       static_cast<int32_t>(Word(request, 4)) >= qm::TInstanceList::kFirstUserMessage &&
                       Word(request, 8) <= qm::TInstanceList::kMaxPayload && request.size() - 12 >= Word(request, 8);
  if (message) {
    const std::string payload = request.substr(12, Word(request, 8));
    Check(received.calls == 1 && received.payload == payload, "a message reaches the handler", Shown(request));
    Check(answer.answered && answer.result == static_cast<int32_t>(payload.size()) + 1,
          "a message is answered with the handler's result", Shown(request));
  } else {
    Check(received.calls == 0 && !answer.answered, "anything else is neither handled nor answered", Shown(request));
  }
  return 0;
}
