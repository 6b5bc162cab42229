// A debug session's command channel that writes down every command the lists send, one line
// each ("GETB 2 0 1", "ADDW 0 1 $x"), so that tests compare what went out with strings.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "debug/session/DebugCommandChannel.h"

namespace qm::test {

class RecordingChannel : public TDebugCommandChannel {
public:
  void SendCommandFrames(std::string_view frames) override;

  // Every command so far, taken.
  std::vector<std::string> Take();
  // How many times SendCommandFrames was called: commands sent together count once.
  int Sends() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int sends_ = 0;
};

// The commands in frames as lines; texts as they are (non-printable bytes as \xNN), integers in
// decimal. A malformed sequence ends with a line "?".
std::vector<std::string> DescribeCommands(std::string_view frames);

}  // namespace qm::test
