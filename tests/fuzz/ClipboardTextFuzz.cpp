// Text that another program offers on the clipboard or in a drop: the data-object reader over
// any mix of the four formats, the box and stream layouts, then a paste into a pane that undo
// takes back (in two steps when it replaced a selection) and redo makes again.
//
// Input: a byte of offered formats (bit 0 stream text, 1 box text, 2 Unicode text, 3 ANSI text),
// the pane's text with its caret and selection marked ("|", "[", "]", "@" a surrogate pair),
// "\n--\n", then the bytes every offered format renders.
#include <memory>
#include <string>
#include <vector>

#include "editor/control/ClipTextLayout.h"
#include "editor/window/DataObjectText.h"
#include "editor/window/MOXClipFormats.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/editor/control/ControlerTestSupport.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

class TOffered : public qm::TDataObject {
public:
  TOffered(std::vector<qm::TFormatEtc> formats, std::string bytes)
      : TDataObject(std::move(formats)), bytes_(std::move(bytes)) {}

protected:
  qm::HRESULT RenderData(const qm::TFormatEtc& format, qm::TStgMedium& medium) override {
    if (format.Tymed & qm::TYMED_ISTREAM) {
      medium.Tymed = qm::TYMED_ISTREAM;
      medium.Stream = std::make_shared<qm::TMemoryStream>(bytes_);
    } else {
      medium.Tymed = qm::TYMED_HGLOBAL;
      medium.Global = bytes_;
    }
    return qm::S_OK;
  }

private:
  std::string bytes_;
};

std::string ShownText(const std::u16string& text) { return qm::test::Narrow(text); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8 * 1024) return 0;
  qm::fuzz::TFuzzInput input(data, size);
  const uint8_t offered = input.Byte();
  const std::string_view marked = input.Part();
  const std::string bytes(input.Rest());

  // The layouts: what decodes encodes to a layout that decodes the same.
  if (const auto rows = qm::DecodeRectText(bytes)) {
    Check(qm::DecodeRectText(qm::EncodeRectText(*rows)) == rows, "box text round trips", Shown(bytes));
  }
  const std::u16string plane = qm::DecodePlaneText(bytes);
  Check(plane.size() == bytes.size() / 2 && qm::DecodePlaneText(qm::EncodePlaneText(plane)) == plane,
        "stream text round trips", Shown(bytes));

  std::vector<qm::TFormatEtc> formats;
  if (offered & 1) formats.push_back(qm::MakePlaneTextFormatEtc());
  if (offered & 2) formats.push_back(qm::MakeRectTextFormatEtc());
  if (offered & 4) formats.push_back(qm::MakeUnicodeTextFormatEtc());
  if (offered & 8) formats.push_back(qm::MakeAnsiTextFormatEtc());
  auto object = std::make_shared<TOffered>(std::move(formats), bytes);
  const qm::TDataObjectText read = qm::ReadDataObjectText(*object);
  Check(read.Handled == ((offered & 15) != 0), "a format on offer is read", Shown(bytes));
  if (!read.Text) return 0;

  qm::test::ControlerFixture fixture;
  fixture.Setup(marked);
  qm::TMOXControler& pane = fixture.Pane();
  fixture.clipboard.held = read.Text;
  const std::u16string before = fixture.Text();
  if (!pane.PasteFromClipboard()) {
    Check(fixture.Text() == before, "a refused paste changes nothing", Shown(bytes));
    return 0;
  }
  const std::u16string pasted = fixture.Text();
  if (pasted == before) return 0;  // nothing to undo
  // A paste over a selection is two steps, the deletion and the insertion.
  int steps = 0;
  while (steps < 2 && fixture.Text() != before) {
    Check(pane.Undo(), "a paste can be undone", Shown(bytes));
    ++steps;
  }
  Check(fixture.Text() == before, "undo gives the text before the paste",
        ShownText(before) + "\n" + ShownText(fixture.Text()));
  for (int i = 0; i < steps; ++i) Check(pane.Redo(), "an undone paste can be redone", Shown(bytes));
  Check(fixture.Text() == pasted, "redo gives the pasted text", ShownText(pasted) + "\n" + ShownText(fixture.Text()));
  return 0;
}
