// The stored form of a settings object's published properties: a list of named, typed values
// ended by an empty name. Integers are 32-bit little-endian, Booleans and enumerations one
// byte, binary data a 32-bit length and its bytes. A name is one length byte and ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Stream.h"

namespace qm {

enum class TPropertyKind : uint8_t { Integer = 1, Boolean = 2, Enumeration = 3, Binary = 4 };

struct TStreamedProperty {
  std::string Name;
  TPropertyKind Kind = TPropertyKind::Integer;
  int32_t Value = 0;  // Integer, Boolean (0 or 1), Enumeration (the ordinal)
  std::string Bytes;  // Binary
};

class TPropertyWriter {
public:
  explicit TPropertyWriter(TStream& stream) : stream_(stream) {}
  void WriteInteger(std::string_view name, int32_t value);
  void WriteBoolean(std::string_view name, bool value);
  void WriteEnumeration(std::string_view name, uint8_t ordinal);
  void WriteBinary(std::string_view name, std::string_view bytes);
  void WriteEnd();

private:
  void WriteHead(std::string_view name, TPropertyKind kind);
  TStream& stream_;
};

// Reads the list up to its end mark. Every length is checked against the bytes left; a
// malformed list raises EReadError, and the stream's position is then undefined.
std::vector<TStreamedProperty> ReadPropertyList(TStream& stream);

}  // namespace qm
