// Test helpers for pane controllers.
#include "tests/editor/control/ControlerTestSupport.h"

#include <algorithm>

#include "editor/document/SurrogatePair.h"

namespace qm::test {

// The panes share one kernel, one token analyzer and one clipboard, so an edit or a copy in one
// can be observed from another.
ControlerFixture::ControlerFixture(int count) {
  kernel->SetTokenAnalyzer(&words);
  for (int i = 0; i < count; ++i) {
    panes.push_back(std::make_unique<TMOXControler>(*kernel));
    panes.back()->SetClipboard(&clipboard);
    panes.back()->UpdateLayout(800, 160);
  }
}

ControlerFixture::~ControlerFixture() {
  // Panes refer to the kernel and go first. The kernel belongs to the base class and outlives the
  // analyzer member, so its pointer to the analyzer is cleared before that member dies.
  panes.clear();
  kernel->SetTokenAnalyzer(nullptr);
}

// Clearing the recorder after the text is set keeps the loading itself out of undo, so a test
// starts with an empty history.
void ControlerFixture::Load(std::u16string_view text) {
  SetText(text);
  kernel->Recorder().Clear();
  for (auto& pane : panes) pane->SetSelection({});
}

// Only the exact test pair becomes '@'. Other units from 0x80 up appear as decimal numbers, so a
// lone kPairHigh reads "<55362>" and a broken pair shows up in a failure message.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch == kPairHigh && i + 1 < text.size() && text[i + 1] == kPairLow) {
      out += "@";
      ++i;
    } else if (ch < 0x80)
      out.push_back(static_cast<char>(ch));
    else
      out += "<" + std::to_string(static_cast<int>(ch)) + ">";
  }
  return out;
}

// Maps bytes to units one to one, without decoding UTF-8. The cast through unsigned char keeps
// bytes from 0x80 up from being sign-extended.
std::u16string Widen(std::string_view text) {
  std::u16string out;
  for (char ch : text) {
    if (ch == '@')
      out += {kPairHigh, kPairLow};
    else
      out.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
  }
  return out;
}

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\n" : "") + std::to_string(i);
  return text;
}

// Marks take no room in the text: each one records the position of the next real character. In
// "a[b@]" the start is offset 1 and the end is offset 4, since '@' counts as two units.
void ControlerFixture::Setup(std::string_view marked, int index) {
  std::string plain;
  TMOXSelectionInfo info;
  TLinePosition at;
  auto advance = [&](char ch) {
    plain.push_back(ch);
    if (ch == '\n') {
      ++at.Index;
      at.Offset = 0;
    } else {
      at.Offset += ch == '@' ? 2 : 1;
    }
  };
  for (char ch : marked) {
    if (ch == '|')
      info.Caret = at;
    else if (ch == '[')
      info.SelStart = at;
    else if (ch == ']')
      info.SelEnd = at;
    else
      advance(ch);
  }
  Load(Widen(plain));
  const bool selected = marked.find('[') != std::string_view::npos;
  info.Mode = selected ? TSelectionMode::Stream : TSelectionMode::None;
  // SelEnd is the active end, so "[|ab]" is stored with start 2 and end 0. Without a '|' the caret
  // keeps its default position, which could equal the start by chance, hence the search for the
  // mark.
  if (selected && marked.find('|') != std::string_view::npos && info.Caret == info.SelStart)
    std::swap(info.SelStart, info.SelEnd);
  Pane(index).SetSelection(info);
}

// Rows joined by their own line ends, written visibly as "\n".
std::string ControlerFixture::Show(int index) {
  TMOXControler& pane = Pane(index);
  TMOXSelectionInfo info;
  pane.GetSelection(info);
  TMOXDocument& document = kernel->Document();
  std::string out;
  for (int32_t row = 0; row < document.LineCount(); ++row) {
    const TLineRecord* record = document.GetLine(row);
    const std::u16string text(record->Text ? record->Text : u"", record->Length);
    // Runs one offset past the last unit so that marks standing at the end of the row are written
    // too.
    for (int32_t offset = 0; offset <= record->Length; ++offset) {
      const TLinePosition here{row, offset};
      if (info.Mode == TSelectionMode::Stream && info.SelStart == here) out += "[";
      if (info.Mode == TSelectionMode::Stream && info.SelEnd == here) out += "]";
      if (info.Caret == here) out += "|";
      if (offset >= record->Length) continue;
      const bool pair = IsHighSurrogate(text[static_cast<size_t>(offset)]) && offset + 1 < record->Length &&
                        IsLowSurrogate(text[static_cast<size_t>(offset) + 1]);
      out += Narrow(text.substr(static_cast<size_t>(offset), pair ? 2 : 1));
      if (pair) {
        ++offset;
        // The second half of a pair is skipped by the loop, so a caret caught between the halves
        // would otherwise vanish from the output.
        if (info.Caret == TLinePosition{row, offset}) out += "<split>";
      }
    }
    // A caret beyond the row's text is written as a distance: offset 5 in a row of 3 units gives
    // "|+2".
    if (info.Caret.Index == row && info.Caret.Offset > record->Length)
      out += "|+" + std::to_string(info.Caret.Offset - record->Length);
    static const char* const kEnds[] = {"~", "\n", "\r", "\n\r", "\r\n", "", ""};
    out += kEnds[std::min<int>(record->EndKind, kLineEndKindCount - 1)];
  }
  auto at = [](TLinePosition pos) { return std::to_string(pos.Index) + "," + std::to_string(pos.Offset); };
  if (info.Mode == TSelectionMode::Box) out += " box(" + at(info.SelStart) + "-" + at(info.SelEnd) + ")";
  if (pane.TopRow() != 0) out += " top=" + std::to_string(pane.TopRow());
  if (pane.LeftColumn() != 0) out += " left=" + std::to_string(pane.LeftColumn());
  return out;
}

}  // namespace qm::test
