// A peer instance for tests: joins the instances and prints, one line each, what reaches it.
//   instance_helper list <name> <answer>       answers every user message with <answer>
//   instance_helper serve <base> accept|refuse  answers every open request so
//   instance_helper send <base> <file>          hands <file> to the others and exits
// Prints "ready first=<0|1> count=<n>" once joined, and "bye" when its input ends.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/InstanceList.h"
#include "foundation/OpenChecker.h"

namespace {

std::mutex outputGuard;

void Say(const std::string& line) {
  std::lock_guard<std::mutex> lock(outputGuard);
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

struct TListPeer {
  int32_t answer = 0;
  void Changed(qm::TObject*) { Say("changed"); }
  void Message(qm::TObject*, int32_t msg, int32_t& result, const std::string& payload) {
    Say("message " + std::to_string(msg) + " " + payload);
    result = answer;
  }
};

struct TOpenPeer {
  bool accept = false;
  void OpenRequest(qm::TObject*, const std::string& fileName, bool& accepted) {
    Say("request:" + fileName);
    accepted = accept;
  }
};

void WaitForEndOfInput() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  Say("bye");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: instance_helper list|serve|send <name> <argument>\n", stderr);
    return 2;
  }
  const std::string mode = argv[1], name = argv[2], argument = argv[3];
  try {
    if (mode == "list") {
      TListPeer peer;
      peer.answer = std::atoi(argument.c_str());
      qm::TInstanceList list(name, name + "_Mutex");
      list.SetOnChange(qm::TInstanceList::TChangeEvent::Of<&TListPeer::Changed>(&peer));
      list.SetOnMessage(qm::TInstanceList::TMessageEvent::Of<&TListPeer::Message>(&peer));
      Say("ready first=" + std::to_string(list.IsFirst()) + " count=" + std::to_string(list.Count()));
      WaitForEndOfInput();
    } else if (mode == "serve") {
      TOpenPeer peer;
      peer.accept = argument == "accept";
      qm::TOpenChecker checker(name);
      checker.SetOnOpenRequest(qm::TOpenChecker::TOpenRequestEvent::Of<&TOpenPeer::OpenRequest>(&peer));
      const bool first = checker.IsFirstInstance();
      Say("ready first=" + std::to_string(first));
      WaitForEndOfInput();
    } else if (mode == "send") {
      qm::TOpenChecker checker(name);
      Say("ready first=" + std::to_string(checker.IsFirstInstance()));
      Say(checker.OpenFileRequest(argument) ? "accepted" : "refused");
    } else {
      std::fputs("unknown mode\n", stderr);
      return 2;
    }
  } catch (const std::exception& error) {
    Say(std::string("error ") + error.what());
    return 1;
  }
  return 0;
}
