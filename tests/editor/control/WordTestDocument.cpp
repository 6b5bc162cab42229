// The token analyzers' test document.
#include "tests/editor/control/WordTestDocument.h"

#include <algorithm>
#include <cstring>

namespace qm::test {

namespace {

struct TStringSource {
  std::u16string_view Text;
  size_t Position = 0;  // bytes

  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TStringSource*>(data);
    const size_t bytes = std::min<size_t>(static_cast<size_t>(count), self.Text.size() * 2 - self.Position);
    std::memcpy(buffer, reinterpret_cast<const char*>(self.Text.data()) + self.Position, bytes);
    self.Position += bytes;
    return static_cast<int32_t>(bytes);
  }
};

}  // namespace

TWordTestDocument::TWordTestDocument(std::u16string_view text, TRowLimits limits,
                                     std::unique_ptr<TMOXParserPackage> package)
    : package_(package ? std::move(package) : std::make_unique<TMOXParserPackage>()),
      document_(std::make_unique<TMOXDocument>()) {
  TParseLayout layout;
  layout.MaxChars = limits.MaxChars;
  if (limits.WrapColumns > 0) {
    layout.Widths = &widths_;
    layout.WrapWidth = limits.WrapColumns;
    layout.CellWidth = 1;
    layout.TabWidth = 4;
    document_->Processor().SetReturnWrap(true);
  }
  document_->Processor().SetLayout(layout);
  document_->SetParserPackage(package_.get());
  TStringSource source{text};
  TLinePosition end;
  document_->InsertText({0, 0}, end, static_cast<int64_t>(text.size()), &TStringSource::Read, &source);
}

}  // namespace qm::test
