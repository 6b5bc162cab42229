// The three converter libraries through their exports, as the editor binds them: each direction
// gives the same output whether the input comes in one Convert call or in pieces over many (read
// and write callbacks taking few bytes at a time), and decoded text encodes and decodes again to
// itself.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/codes/ConverterLibrary.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

struct TStreams {
  std::string_view input;
  size_t readLimit = 0;  // 0: no limit
  size_t writeLimit = 0;
  std::string output;

  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TStreams*>(data);
    size_t size = std::min(self.input.size(), static_cast<size_t>(count));
    if (self.readLimit != 0) size = std::min(size, self.readLimit);
    std::copy_n(self.input.data(), size, static_cast<char*>(buffer));
    self.input.remove_prefix(size);
    return static_cast<int32_t>(size);
  }
  static int32_t Write(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TStreams*>(data);
    size_t size = static_cast<size_t>(count);
    if (self.writeLimit != 0) size = std::min(size, self.writeLimit);
    self.output.append(static_cast<const char*>(buffer), size);
    return static_cast<int32_t>(size);
  }
};

// pieces: the input offered to each Convert call in turn.
std::string Run(const qm::TConverterLibrary& library, bool fromUnicode, const std::vector<std::string_view>& pieces,
                size_t readLimit, size_t writeLimit) {
  TStreams streams;
  streams.readLimit = readLimit;
  streams.writeLimit = writeLimit;
  qm::TConvInfoPtr info = library.NewConvInfo(&TStreams::Read, &streams, &TStreams::Write, &streams);
  const qm::TConverterBinding& binding = library.Binding();
  for (const std::string_view piece : pieces) {
    streams.input = piece;
    info->InputRemaining = static_cast<int32_t>(piece.size());
    // A callback that delivers less than asked ends the call; the caller calls again for the rest.
    while (info->InputRemaining > 0) {
      const int32_t read = fromUnicode ? binding.ConvertFromUnicode(info.get()) : binding.ConvertToUnicode(info.get());
      Check(read >= 0, "a Convert call reads what it counts");
      if (read == 0) break;
    }
    Check(streams.input.empty(), "every byte offered is read", Shown(piece));
  }
  if (fromUnicode)
    binding.ConvertFromUnicodeEnd(info.get());
  else
    binding.ConvertToUnicodeEnd(info.get());
  return streams.output;
}

const qm::TConverterLibrary& Library(int index) {
  static const std::unique_ptr<qm::TConverterLibrary> libraries[] = {
      std::make_unique<qm::TConverterLibrary>("libzebsjis.so"),
      std::make_unique<qm::TConverterLibrary>("libzebeuc.so"),
      std::make_unique<qm::TConverterLibrary>("libzebjis.so"),
  };
  return *libraries[index];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qm::fuzz::TFuzzInput choices(data, size);
  const int code = choices.Byte() % 3;
  const size_t readLimit = choices.Byte() % 8;
  const size_t writeLimit = choices.Byte() % 8;
  const std::string_view input = choices.Rest();
  const qm::TConverterLibrary& library = Library(code);
  const std::vector<std::string_view> pieces = qm::fuzz::CutIntoPieces(input);

  const std::string text = Run(library, false, {input}, 0, 0);
  Check(text.size() % 2 == 0, "decoding gives whole UTF-16 units", Shown(input));
  Check(Run(library, false, pieces, readLimit, writeLimit) == text, "decoding whole and in pieces agree",
        Shown(input));

  const std::string bytes = Run(library, true, {input}, 0, 0);
  Check(Run(library, true, pieces, readLimit, writeLimit) == bytes, "encoding whole and in pieces agree",
        Shown(input));

  // Decoded text is what the library can encode: encoded and decoded again it stays itself.
  const std::string encoded = Run(library, true, {text}, 0, 0);
  Check(Run(library, false, {encoded}, 0, 0) == text, "decoded text encodes and decodes to itself",
        Shown(input) + "\n" + Shown(text) + "\n" + Shown(encoded));
  return 0;
}
