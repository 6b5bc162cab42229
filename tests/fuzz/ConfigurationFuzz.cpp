// The editor configuration's stored property list: read (all or nothing), written back to a list
// that reads as the same configuration, then a pane laid out and edited under it.
//
// Input: the property list, "\n--\n", the pane's text ("@" a surrogate pair), "\n--\n", then one
// byte per step: typing, caret motions, selections, deleting, undo, redo, a new layout.
#include <string>
#include <vector>

#include "editor/control/MOXConfiguration.h"
#include "editor/control/PropertyStream.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/editor/control/ControlerTestSupport.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

// Turns a configuration into its stored bytes, so two configurations can be compared by what they
// would save.
std::string Written(const qm::TMOXConfiguration& configuration) {
  qm::TMemoryStream stream;
  configuration.WriteProperties(stream);
  return stream.ToString();
}

// Runs one edit chosen by a single input byte; some edits take further bytes as arguments. The
// same byte gives the operation and the selection flags: 0x32 is 50, 50 % 12 is 2, so CaretStep
// runs with both select and box set.
void Step(qm::test::ControlerFixture& fixture, qm::fuzz::TFuzzInput& steps) {
  qm::TMOXControler& pane = fixture.Pane();
  const uint8_t step = steps.Byte();
  const bool select = (step & 0x10) != 0, box = (step & 0x20) != 0;
  switch (step % 12) {
    case 0: {
      const char16_t typed[] = {static_cast<char16_t>(u'a' + steps.Byte() % 26), u'\u3042', u'\t', u' '};
      // Inserts the first 1 to 4 units of the array, so the letter is always typed and the space
      // only at full length.
      pane.InsertChars(typed, 1 + steps.Byte() % 4);
      break;
    }
    case 1: {
      const char16_t lineEnd[] = {u'\r', u'\n'};
      pane.InsertChars(lineEnd, 2);
      break;
    }
    // The signed cast and % 5 give steps from -4 to 4, so the caret moves both ways or stays.
    case 2: pane.CaretStep(static_cast<int8_t>(steps.Byte()) % 5, static_cast<int8_t>(steps.Byte()) % 5, select, box); break;
    case 3: pane.CaretEnd(select, box); break;
    case 4: pane.CaretHome(select, box); break;
    case 5: pane.CaretWordRight(select, box); break;
    case 6: pane.CaretBottom(select, box); break;
    case 7: pane.DeleteSelection(); break;
    case 8: pane.Undo(); break;
    case 9: pane.Redo(); break;
    // The added 1 keeps both sizes above zero: the first runs from 1 to 2041, the second from 1 to
    // 1021.
    case 10: pane.UpdateLayout(1 + steps.Byte() * 8, 1 + steps.Byte() * 4); break;
    case 11: pane.SelectAll(); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8 * 1024) return 0;
  qm::fuzz::TFuzzInput input(data, size);
  const std::string_view list = input.Part();
  const std::string_view text = input.Part();

  qm::test::ControlerFixture fixture;
  qm::TMOXConfiguration configuration(*fixture.kernel);
  // Taken before reading, as the state a refused list must leave in place.
  const std::string initial = Written(configuration);
  qm::TMemoryStream stream(list);
  try {
    configuration.ReadProperties(stream);
  } catch (const qm::EReadError&) {
    // EReadError is the one accepted refusal; any other exception escapes and ends the run. After
    // a refusal the test goes on with the initial configuration.
    Check(Written(configuration) == initial, "a refused list changes nothing", Shown(list));
  }
  const std::string written = Written(configuration);
  // The second configuration gets a kernel of its own, so nothing read into the first can reach it
  // except through the written list.
  qm::test::ControlerFixture other;
  qm::TMOXConfiguration again(*other.kernel);
  qm::TMemoryStream writtenStream(written);
  // Not guarded by a try: a list the program wrote itself must be readable.
  again.ReadProperties(writtenStream);
  Check(Written(again) == written, "the written list reads as the same configuration", Shown(list));

  fixture.Load(qm::test::Widen(text));
  fixture.Pane().UpdateLayout(640, 200);
  // Each step uses up at least one byte, so the loop ends with the input or after 256 steps.
  for (int steps = 0; steps < 256 && !input.Empty(); ++steps) Step(fixture, input);
  qm::TMOXSelectionInfo selection;
  fixture.Pane().GetSelection(selection);
  qm::TMOXDocument& document = fixture.kernel->Document();
  // Rows count from 0, so this also demands that the document keeps at least one line, even with
  // all its text deleted.
  Check(selection.Caret.Index >= 0 && selection.Caret.Index < document.LineCount(), "the caret is on a row",
        fixture.Show());
  return 0;
}
