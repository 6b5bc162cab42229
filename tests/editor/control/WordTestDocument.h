// A document for the token analyzers' tests: text put in through the document's replace, rows
// wrapped at a given number of one-cell units, and a parser package attached.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/document/CharWidthSource.h"
#include "editor/document/MOXDocument.h"
#include "editor/document/MOXParserPackage.h"

namespace qm::test {

class TOneCellWidths : public TCharWidthSource {
public:
  int32_t GetCharWidth(char16_t) override { return 1; }
};

struct TRowLimits {
  int32_t WrapColumns = 0;  // 0: rows end only at line ends
  int32_t MaxChars = 4096;
};

class TWordTestDocument {
public:
  // package: null attaches the plain-text package.
  explicit TWordTestDocument(std::u16string_view text, TRowLimits limits = {},
                             std::unique_ptr<TMOXParserPackage> package = nullptr);

  TMOXDocument& Document() { return *document_; }

private:
  TOneCellWidths widths_;
  // Declared before the document, which detaches itself from the package when it goes.
  std::unique_ptr<TMOXParserPackage> package_;
  std::unique_ptr<TMOXDocument> document_;
};

}  // namespace qm::test
