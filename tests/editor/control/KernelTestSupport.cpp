// Test helpers for the editor kernel.
#include "tests/editor/control/KernelTestSupport.h"

#include <algorithm>

namespace qm::test {

KernelRecorder::KernelRecorder(TMOXKernel& k) : kernel(k) {
  kernel.AddView(TViewHandler::Of<&KernelRecorder::View>(this));
  kernel.AddListener(TKernelListener::Of<&KernelRecorder::Listen>(this));
}

KernelRecorder::~KernelRecorder() {
  kernel.RemoveView(TViewHandler::Of<&KernelRecorder::View>(this));
  kernel.RemoveListener(TKernelListener::Of<&KernelRecorder::Listen>(this));
}

void KernelRecorder::View(TViewCode code, intptr_t value) { views.emplace_back(static_cast<int32_t>(code), value); }
void KernelRecorder::Listen(TKernelInfo code, intptr_t value) { infos.emplace_back(static_cast<int32_t>(code), value); }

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
  std::u16string copy(text);
  struct Source {
    const char16_t* at;
    static int32_t Read(void* data, void* buffer, int32_t count) {
      auto* self = static_cast<Source*>(data);
      std::copy_n(reinterpret_cast<const char*>(self->at), count, static_cast<char*>(buffer));
      self->at += count / 2;
      return count;
    }
  } source{copy.data()};
  document.ReplaceText({0, 0}, document.EndPosition(), end, static_cast<int64_t>(copy.size()), &Source::Read,
                       &source);
}

std::u16string KernelFixture::Text() {
  TMOXDocument& document = kernel->Document();
  std::u16string text(static_cast<size_t>(document.CharCount()), u'\0');
  document.GetText({0, 0}, document.EndPosition(), text.data(), static_cast<int64_t>(text.size()));
  return text;
}

}  // namespace qm::test
