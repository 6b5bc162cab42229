// Output decoded as it arrives: fed in pieces cut anywhere, the reader holds back at most one
// character and gives no more units than bytes; in the UTF codes it gives the text it gives for
// the whole. The converter libraries substitute an unmapped pair byte by byte or whole depending
// on what follows, so there only valid text (the tests' iconv comparisons) is cut-independent.

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/codes/ConverterLibrary.h"
#include "editor/codes/QnCharCodeFilter.h"
#include "editor/codes/QnFilteringReader.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/KeptConverterLibraries.h"

namespace {

struct TOutput {
  std::string_view bytes;
  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TOutput*>(data);
    const size_t size = std::min(self.bytes.size(), static_cast<size_t>(count));
    std::memcpy(buffer, self.bytes.data(), size);
    self.bytes.remove_prefix(size);
    return static_cast<int32_t>(size);
  }
};

std::u16string Decode(qm::TCharCode code, const std::vector<std::string_view>& pieces) {
  TOutput output;
  std::u16string text;
  qm::TQnFilteringReader reader;
  reader.SetCode(code);
  reader.SetSource(&TOutput::Read, &output);
  reader.OnText = [&](const char16_t* units, int32_t byteCount) { text.append(units, static_cast<size_t>(byteCount) / 2); };
  for (const std::string_view piece : pieces) {
    output.bytes = piece;
    reader.Read(static_cast<int64_t>(piece.size()));
    qm::fuzz::Check(reader.HeldBytes() <= 8, "at most a character and an escape sequence are held");
  }
  reader.Flush();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::fuzz::KeepConverterLibrariesMapped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using qm::fuzz::Check;
  using qm::fuzz::Shown;
  qm::fuzz::TFuzzInput choices(data, size);
  const auto code = static_cast<qm::TCharCode>(choices.Number(qm::kCharCodeCount));
  const std::string_view bytes = choices.Rest();

  const std::u16string whole = Decode(code, {bytes});
  Check(whole.size() <= bytes.size() + 1, "no more units than bytes", Shown(bytes));
  const std::u16string pieces = Decode(code, qm::fuzz::CutIntoPieces(bytes));
  Check(pieces.size() <= bytes.size() + 1, "no more units than bytes in pieces", Shown(bytes));
  const bool library = code == qm::TCharCode::ccUnknown || code == qm::TCharCode::ccSJIS ||
                       code == qm::TCharCode::ccJIS || code == qm::TCharCode::ccEUCJP;
  Check(library || pieces == whole, "pieces decode as the whole", Shown(bytes));
  Check(qm::QnCharCodeFilter().ConvertTextFrom(bytes, code).size() <= 2 * bytes.size(), "the filter stays in bounds",
        Shown(bytes));
  return 0;
}
