// Test helpers for pane controllers: a real kernel and document with one or two controllers,
// a clipboard double, and the text, caret and selection written as one string.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/control/MOXControler.h"
#include "editor/control/TokenAnalyzerStd.h"
#include "tests/editor/control/KernelTestSupport.h"

namespace qm::test {

// Holds what was put and offers what a test sets.
class ClipboardDouble : public TControlerClipboard {
public:
  bool Put(const TClipboardText& text) override {
    held = text;
    return true;
  }
  std::optional<TClipboardText> Take() override { return held; }

  std::optional<TClipboardText> held;
};

struct ControlerFixture : KernelFixture {
  explicit ControlerFixture(int panes = 1);
  ~ControlerFixture();

  TMOXControler& Pane(int index = 0) { return *panes[static_cast<size_t>(index)]; }
  // The text with the caret marked '|' and a stream selection bracketed by '[' and ']'.
  std::string Show(int pane = 0);
  void Load(std::u16string_view text);
  // Loads marked text ('|' caret, '[' ']' a stream selection whose active end is the mark
  // nearer the caret, '@' the pair of U+20BB7, '\n' a line feed) and sets the pane to it.
  void Setup(std::string_view marked, int pane = 0);

  TTokenAnalyzerStd words;
  ClipboardDouble clipboard;
  std::vector<std::unique_ptr<TMOXControler>> panes;
};

inline constexpr char16_t kPairHigh = 0xD842;
inline constexpr char16_t kPairLow = 0xDFB7;

std::string Narrow(const std::u16string& text);
std::u16string Widen(std::string_view text);
// Lines holding their numbers from 0, joined by line feeds: "0\n1\n2".
std::string NumberedLines(int count);

}  // namespace qm::test
