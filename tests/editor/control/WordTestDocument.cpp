// The token analyzers' test document.
#include "tests/editor/control/WordTestDocument.h"

#include "editor/document/UnitsReader.h"

namespace qm::test {

TWordTestDocument::TWordTestDocument(std::u16string_view text, TRowLimits limits,
                                     std::unique_ptr<TMOXParserPackage> package)
    : package_(package ? std::move(package) : std::make_unique<TMOXParserPackage>()),
      document_(std::make_unique<TMOXDocument>()) {
  TParseLayout layout;
  layout.MaxChars = limits.MaxChars;
  // With cells and characters both one wide, the wrap width is simply a number of units.
  if (limits.WrapColumns > 0) {
    layout.Widths = &widths_;
    layout.WrapWidth = limits.WrapColumns;
    layout.CellWidth = 1;
    layout.TabWidth = 4;
    document_->Processor().SetReturnWrap(true);
  }
  // The layout and the package are set before the text goes in, so the insert already works with
  // both. The layout points at widths_, a member, which therefore lives as long as the document.
  document_->Processor().SetLayout(layout);
  document_->SetParserPackage(package_.get());
  TUnitsReader source(text.data(), static_cast<int64_t>(text.size()));
  TLinePosition end;
  document_->InsertText({0, 0}, end, static_cast<int64_t>(text.size()), &TUnitsReader::ReadProc, &source);
}

}  // namespace qm::test
