// The set of UTF-16 code units that count as word characters, with its stored binary form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Object.h"
#include "platform/rtl/Stream.h"

namespace qm {

class TWordCollection : public TObject {
public:
  // One bit per code unit: unit u is bit (u & 7) of byte (u >> 3).
  static constexpr int32_t kBitsSize = 65536 / 8;
  // The name of the stored binary property; its data is exactly the kBitsSize bytes.
  static constexpr const char* kPropertyName = "WordCollection";

  bool IsWordChar(char16_t ch) const { return (bits_[ch >> 3] & (1u << (ch & 7))) != 0; }
  void SetWordChar(char16_t ch, bool value);
  void Assign(const TWordCollection& source);

  // The stored property's data.
  std::string SaveToBytes() const;
  void WriteData(TStream& stream) const;
  // Data of any other length raises EReadError and changes nothing.
  void LoadFromBytes(std::string_view bytes);
  // Reads the property's data from the stream's position; a short read raises EReadError and
  // changes nothing.
  void ReadData(TStream& stream);

protected:
  // Runs after the set has changed.
  virtual void Changed() {}

private:
  using TBits = std::array<uint8_t, kBitsSize>;
  void Replace(const TBits& bits);

  TBits bits_{};
};

}  // namespace qm
