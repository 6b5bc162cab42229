// Test helpers for the editor kernel.
#include "tests/editor/control/KernelTestSupport.h"

#include <algorithm>

#include "editor/document/UnitsReader.h"

namespace qm::test {

KernelRecorder::KernelRecorder(TMOXKernel& k) : kernel(k) {
  // The kernel keeps handlers bound to this object's address, and the destructor removes the same
  // two, so a recorder must be destroyed before its kernel.
  kernel.AddView(TViewHandler::Of<&KernelRecorder::View>(this));
  kernel.AddListener(TKernelListener::Of<&KernelRecorder::Listen>(this));
}

KernelRecorder::~KernelRecorder() {
  kernel.RemoveView(TViewHandler::Of<&KernelRecorder::View>(this));
  kernel.RemoveListener(TKernelListener::Of<&KernelRecorder::Listen>(this));
}

void KernelRecorder::View(TViewCode code, intptr_t value) { views.emplace_back(static_cast<int32_t>(code), value); }
void KernelRecorder::Listen(TKernelInfo code, intptr_t value) { infos.emplace_back(static_cast<int32_t>(code), value); }

// An empty list means no filter: ViewCodes() returns the code of each recorded broadcast. Order of
// arrival and repeats are kept in both cases, so a test can check how often and in what order the
// kernel broadcast.
std::vector<int32_t> KernelRecorder::ViewCodes(std::initializer_list<int32_t> only) const {
  std::vector<int32_t> codes;
  for (const auto& [code, value] : views)
    if (only.size() == 0 || std::find(only.begin(), only.end(), code) != only.end()) codes.push_back(code);
  return codes;
}

std::vector<int32_t> KernelRecorder::InfoCodes() const {
  std::vector<int32_t> codes;
  for (const auto& [code, value] : infos) codes.push_back(code);
  return codes;
}

void KernelRecorder::Clear() {
  views.clear();
  infos.clear();
}

KernelFixture::KernelFixture() {
  kernel = std::make_unique<TMOXKernel>(memory);
  kernel->SetFont(std::make_unique<FixedKernelFont>(font));
  kernel->UpdateFont();
}

void KernelFixture::SetText(std::u16string_view text) {
  TMOXDocument& document = kernel->Document();
  TLinePosition end;
  TUnitsReader source(text.data(), static_cast<int64_t>(text.size()));
  // The range from {0, 0} to EndPosition makes this a replacement of the whole text, not an
  // insertion. ReadProc draws the units from source, and the new end position is received but not
  // used.
  document.ReplaceText({0, 0}, document.EndPosition(), end, static_cast<int64_t>(text.size()), &TUnitsReader::ReadProc,
                       &source);
}

std::u16string KernelFixture::Text() {
  TMOXDocument& document = kernel->Document();
  // The buffer is sized from CharCount before the call, because GetText writes into memory the
  // caller provides.
  std::u16string text(static_cast<size_t>(document.CharCount()), u'\0');
  document.GetText({0, 0}, document.EndPosition(), text.data(), static_cast<int64_t>(text.size()));
  return text;
}

}  // namespace qm::test
