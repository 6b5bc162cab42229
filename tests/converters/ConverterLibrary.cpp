// Loads each converter library once, as the program does, and feeds streams through it.
#include "tests/converters/ConverterLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

namespace qm::test {
namespace {

// Binds the exported C functions of a converter to typed pointers and runs whole strings through
// them. Encode and Decode both go through RunConversion, which points the library's record at a
// TStreamState on its stack; the read and write callbacks then move bytes between that state and
// the library. The substitution setters take no record, so what they set outlasts a conversion,
// and TSubstitutionScope has to put the old values back.
template <typename Function>
void Bind(void* handle, const char* name, Function& function) {
  // The type is deduced from the field being filled, so the cast follows the declaration in
  // ConvExports.h. A missing export throws here instead of leaving a null pointer to be called
  // later.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  if (function == nullptr) throw std::runtime_error(std::string("missing export ") + name);
}

TConverterLibrary Load(TConverterCode code) {
  TConverterLibrary library{};
  library.code = code;
  switch (code) {
    case TConverterCode::ShiftJis:
      library.name = "zebsjis";
      library.path = QM_ZEBSJIS_PATH;
      break;
    case TConverterCode::EucJp:
      library.name = "zebeuc";
      library.path = QM_ZEBEUC_PATH;
      break;
    case TConverterCode::Jis:
      library.name = "zebjis";
      library.path = QM_ZEBJIS_PATH;
      break;
  }
  // RTLD_LOCAL keeps the three libraries' same-named exports apart.
  void* handle = dlopen(library.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // With RTLD_NOW an unresolved symbol already fails in dlopen, not at the first call. On success
  // the handle stays open, because the bound pointers are valid only while the library is loaded.
  if (handle == nullptr) throw std::runtime_error(std::string("dlopen: ") + dlerror());
  Bind(handle, "AllocConvInfo", library.AllocConvInfo);
  Bind(handle, "DeallocConvInfo", library.DeallocConvInfo);
  Bind(handle, "ConvertFromUnicode", library.ConvertFromUnicode);
  Bind(handle, "ConvertFromUnicodeEnd", library.ConvertFromUnicodeEnd);
  Bind(handle, "ConvertToUnicode", library.ConvertToUnicode);
  Bind(handle, "ConvertToUnicodeEnd", library.ConvertToUnicodeEnd);
  Bind(handle, "GetUnknownCode", library.GetUnknownCode);
  Bind(handle, "SetUnknownCode", library.SetUnknownCode);
  Bind(handle, "GetUnknownCodeW", library.GetUnknownCodeW);
  Bind(handle, "SetUnknownCodeW", library.SetUnknownCodeW);
  return library;
}

struct TStreamState {
  std::string_view input;
  size_t readPosition = 0;
  int32_t readLimit = 0;
  int32_t writeLimit = 0;
  std::string output;
};

// Delivers the smallest of the requested count, the limit and what is left: count 4, limit 2 and 5
// bytes left give 2, and the end of the input gives 0. It does not look at InputRemaining, so
// keeping to the bytes offered for one call is up to the converter.
int32_t ReadInput(void* userData, void* buffer, int32_t count) {
  auto& state = *static_cast<TStreamState*>(userData);
  const size_t size = std::min<size_t>(
      {static_cast<size_t>(count), static_cast<size_t>(state.readLimit), state.input.size() - state.readPosition});
  std::memcpy(buffer, state.input.data() + state.readPosition, size);
  state.readPosition += size;
  return static_cast<int32_t>(size);
}

// Bytes beyond the limit are not stored. The return value says how many were taken, and the rest
// reaches the output only if the library offers it again.
int32_t WriteOutput(void* userData, void* buffer, int32_t count) {
  auto& state = *static_cast<TStreamState*>(userData);
  const int32_t size = std::min(count, state.writeLimit);
  state.output.append(static_cast<const char*>(buffer), static_cast<size_t>(size));
  return size;
}

}  // namespace

const TConverterLibrary& ConverterLibrary(TConverterCode code) {
  // Map nodes do not move on insertion, so references handed out earlier stay valid when another
  // library is loaded. If Load throws, nothing is inserted and the next call tries again.
  static std::map<TConverterCode, TConverterLibrary> libraries;
  auto found = libraries.find(code);
  if (found == libraries.end()) found = libraries.emplace(code, Load(code)).first;
  return found->second;
}

std::vector<TConverterCode> AllConverterCodes() {
  return {TConverterCode::ShiftJis, TConverterCode::EucJp, TConverterCode::Jis};
}

// Loads the library if needed, so even asking for a name can throw.
std::string ConverterName(TConverterCode code) { return ConverterLibrary(code).name; }

std::string RunConversion(const TConverterLibrary& library, bool fromUnicode, std::string_view input,
                          const TStreamShape& shape) {
  TStreamState state;
  state.input = input;
  state.readLimit = shape.readLimit;
  state.writeLimit = shape.writeLimit;
  const auto deallocate = [&library](TConvInfo* info) { library.DeallocConvInfo(info); };
  // The library that allocated the record also frees it. Declared after state, the record is
  // released while the state it points at still exists.
  const std::unique_ptr<TConvInfo, decltype(deallocate)> info(library.AllocConvInfo(), deallocate);
  if (info == nullptr) throw std::runtime_error("AllocConvInfo gave no record");
  info->ReadUserData = &state;
  info->ReadProc = ReadInput;
  info->WriteUserData = &state;
  info->WriteProc = WriteOutput;
  const auto convert = fromUnicode ? library.ConvertFromUnicode : library.ConvertToUnicode;
  size_t offered = 0;
  size_t call = 0;
  // The test for call 0 sends empty input through one Convert call too, with InputRemaining 0.
  while (offered < input.size() || call == 0) {
    const size_t left = input.size() - offered;
    // Five bytes with callSizes {2} go out as calls of 2 and 3.
    const size_t size =
        call < shape.callSizes.size() ? std::min<size_t>(static_cast<size_t>(shape.callSizes[call]), left) : left;
    info->InputRemaining = static_cast<int32_t>(size);
    const int32_t read = convert(info.get());
    // Each call must report every offered byte as read, even when the last ones are only the start
    // of a character.
    EXPECT_EQ(read, static_cast<int32_t>(size)) << library.name << " call " << call;
    offered += size;
    ++call;
    // Without progress the loop would never end. A call that was offered 0 bytes may rightly
    // return 0, so it does not stop the loop.
    if (read <= 0 && size > 0) break;
  }
  // No Convert call is marked as the last one, so this call is what tells the library that the
  // stream is over.
  if (shape.callEnd) (fromUnicode ? library.ConvertFromUnicodeEnd : library.ConvertToUnicodeEnd)(info.get());
  return state.output;
}

std::string Encode(const TConverterLibrary& library, std::u16string_view text, const TStreamShape& shape) {
  return RunConversion(library, true, Utf16LeBytes(text), shape);
}

std::u16string Decode(const TConverterLibrary& library, std::string_view bytes, const TStreamShape& shape) {
  return Utf16FromLeBytes(RunConversion(library, false, bytes, shape));
}

std::string Utf16LeBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    // Low byte first: U+3042 becomes 42 30.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::u16string Utf16FromLeBytes(std::string_view bytes) {
  EXPECT_EQ(bytes.size() % 2, 0u) << "a decoder wrote half a unit";
  std::u16string text;
  text.reserve(bytes.size() / 2);
  // An odd last byte is reported above and then left out, so the loop does not read past the end.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The casts to unsigned char prevent sign extension, which would turn a low byte of 0xFF into
    // a unit with its high byte filled.
    text.push_back(
        static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return text;
}

TSubstitutionScope::TSubstitutionScope(const TConverterLibrary& library, uint8_t byte, char16_t unit)
    : library_(library), oldByte_(library.GetUnknownCode()), oldUnit_(library.GetUnknownCodeW()) {
  // The old values were read in the initialiser list, before these calls replace them.
  library_.SetUnknownCode(byte);
  library_.SetUnknownCodeW(unit);
}

// Scopes on one library must end in reverse order of creation, or a later restore brings back an
// inner scope's values.
TSubstitutionScope::~TSubstitutionScope() {
  library_.SetUnknownCode(oldByte_);
  library_.SetUnknownCodeW(oldUnit_);
}

std::string DescribeUnits(std::u16string_view units) {
  std::string text;
  for (char16_t unit : units) {
    char item[12];
    std::snprintf(item, sizeof item, "%sU+%04X", text.empty() ? "" : " ", static_cast<unsigned>(unit));
    text += item;
  }
  return text.empty() ? "(nothing)" : text;
}

std::string DescribeBytes(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) {
    char item[8];
    // Without the cast a negative char would print as FFFFFFA4 instead of A4.
    std::snprintf(item, sizeof item, "%s%02X", text.empty() ? "" : " ", static_cast<unsigned char>(byte));
    text += item;
  }
  return text.empty() ? "(nothing)" : text;
}

}  // namespace qm::test
