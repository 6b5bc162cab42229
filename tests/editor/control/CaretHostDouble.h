// A caret host that writes every call down and keeps which rectangles stand inverted.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "editor/control/CaretHost.h"

namespace qm::test {

class CaretHostDouble : public TCaretHost {
public:
  void CreateCaret(int32_t width, int32_t height) override {
    Log("create " + std::to_string(width) + "x" + std::to_string(height));
  }
  void DestroyCaret() override { Log("destroy"); }
  void ShowCaret() override { Log("show"); }
  void HideCaret() override { Log("hide"); }
  void SetCaretPos(int32_t x, int32_t y) override {
    // Kept so that GetCaretPos() answers with the last place set, which a caret reads when it
    // saves and restores the host's position.
    pos = {x, y};
    Log("pos " + std::to_string(x) + "," + std::to_string(y));
  }
  TCaretPoint GetCaretPos() const override { return pos; }
  uint32_t GetCaretBlinkTime() const override { return blinkTime; }
  void SetCaretBlinkTime(uint32_t milliseconds) override {
    // Stored as well as logged, so a caret that attaches later reads the changed time as the
    // host's own.
    blinkTime = milliseconds;
    Log("blink " + std::to_string(milliseconds));
  }
  void InvertRect(int32_t x, int32_t y, int32_t width, int32_t height) override {
    const std::string rect = std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
                             std::to_string(height);
    // Inverting twice restores the pixels, so a second call with the same rectangle removes the
    // entry. The match is on the exact text: "10,43 2x15" is undone by an equal call, while an
    // overlapping "10,43 8x15" stands as an entry of its own.
    if (inverted.erase(rect) == 0) inverted[rect] = true;
    Log("invert " + rect);
  }

  // The calls since the last look, joined by "; ".
  std::string Take() {
    std::string out;
    for (const std::string& call : calls) out += (out.empty() ? "" : "; ") + call;
    calls.clear();
    return out;
  }
  // The rectangles that stand inverted now.
  std::string Inverted() const {
    std::string out;
    // The map sorts by text, so several rectangles come out in string order and not in the order
    // they were inverted.
    for (const auto& [rect, on] : inverted) out += (out.empty() ? "" : " ") + rect;
    return out;
  }

  TCaretPoint pos{};
  // The time a test expects back after a detach, unless it sets another one first.
  uint32_t blinkTime = 530;
  std::vector<std::string> calls;
  std::map<std::string, bool> inverted;

private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace qm::test
