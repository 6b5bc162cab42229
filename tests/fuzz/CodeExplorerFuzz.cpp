// The code explorer over a script: every symbol it lists lies inside the text, and an explorer
// that analysed other scripts before (reusing its pooled objects) gives what a new one gives.
#include <memory>
#include <string>

#include "perl/explorer/PerlCodeExplore.h"
#include "platform/rtl/Utf.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/perl/support/SymbolRender.h"
#include "tests/perl/support/TextLineSource.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

void CheckPlaces(const qm::TPackageList& packages, const qm::test::TTextLineSource& lines, const std::string& text) {
  const auto checkSymbol = [&](const qm::TSymbol& symbol) {
    for (int32_t i = 0; i < symbol.InfoCount(); ++i) {
      const qm::TSymbolInfo& info = symbol.GetInfo(i);
      Check(info.Row >= 0 && info.Row < lines.RowCount(), "a symbol's row is in the text", Shown(text));
      Check(info.Column >= 0 && static_cast<size_t>(info.Column) <= lines.RowText(info.Row).size(),
            "a symbol's column is in its row", Shown(text));
    }
  };
  for (int32_t p = 0; p < packages.Count(); ++p) {
    const qm::TPackage& package = packages.Items(p);
    for (int32_t v = 0; v < package.Vars.Count(); ++v) checkSymbol(package.Vars.Items(v));
    for (int32_t s = 0; s < package.Subs.Count(); ++s) checkSymbol(package.Subs.Items(s));
  }
}

std::string Analysed(qm::TQnCodeExplore& explore, const qm::test::TTextLineSource& lines, const std::string& text) {
  std::unique_ptr<qm::TPackageList> list = explore.Analyze(lines);
  CheckPlaces(*list, lines, text);
  std::string model = qm::test::RenderModel(*list);
  explore.ReleasePackageList(std::move(list));
  return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const qm::test::TTextLineSource lines(qm::Utf8ToUtf16(text));
  // One explorer for the whole run, as the program keeps one: its pools carry over.
  static qm::TQnCodeExplore reused;
  const std::string model = Analysed(reused, lines, text);
  qm::TQnCodeExplore fresh;
  Check(Analysed(fresh, lines, text) == model, "a reused explorer gives what a new one gives", Shown(text));
  return 0;
}
