// Each probe starts from the initial state, so that one answer never depends on the one before.
#include "tools/IconvProbe.h"

#include <stdexcept>

namespace qm::tools {
namespace {

// iconv_open reports failure with this value and not with null.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Converts all of `input`; false when iconv stops short of its end.
bool ConvertAll(iconv_t converter, std::string_view input, std::string& output) {
  // With no input and no output this only resets the state. It has to come first because the
  // descriptor is reused, and a failed call returns early and may leave it in the middle of a
  // sequence.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char buffer[64];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char* out = buffer;
  size_t outLeft = sizeof buffer;
  // Input that is invalid or cut off ends here, and so does a result longer than the 64-byte
  // buffer, so this suits short probes only.
  if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) return false;
  // With an output buffer but no input, iconv writes the bytes that return to the initial state;
  // they follow the converted text.
  if (iconv(converter, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) return false;
  output.assign(buffer, static_cast<size_t>(out - buffer));
  return true;
}

}  // namespace

TIconvProbe::TIconvProbe(const char* code)
    : code_(code), toUnicode_(iconv_open("UTF-16LE", code)), fromUnicode_(iconv_open(code, "UTF-16LE")) {
  if (toUnicode_ == kNoConverter || fromUnicode_ == kNoConverter) {
    // The destructor does not run when a constructor throws, so the one descriptor that did open
    // is closed here.
    if (toUnicode_ != kNoConverter) iconv_close(toUnicode_);
    if (fromUnicode_ != kNoConverter) iconv_close(fromUnicode_);
    throw std::runtime_error("iconv does not convert between UTF-16LE and " + code_);
  }
}

TIconvProbe::~TIconvProbe() {
  iconv_close(toUnicode_);
  iconv_close(fromUnicode_);
}

std::optional<std::u16string> TIconvProbe::Decode(std::string_view bytes) {
  std::string output;
  if (!ConvertAll(toUnicode_, bytes, output)) return std::nullopt;
  std::u16string units;
  for (size_t i = 0; i + 1 < output.size(); i += 2) {
    // Low byte first: 0x42 0x30 gives 0x3042. Without the unsigned casts a byte from 0x80 up could
    // sign-extend and spoil the other half.
    units.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(output[i]) | static_cast<unsigned char>(output[i + 1]) << 8));
  }
  return units;
}

std::optional<std::string> TIconvProbe::Encode(char16_t unit) {
  const char input[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  std::string output;
  if (!ConvertAll(fromUnicode_, std::string_view(input, 2), output)) return std::nullopt;
  return output;
}

}  // namespace qm::tools
