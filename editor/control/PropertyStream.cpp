// The stored form of published properties.
#include "editor/control/PropertyStream.h"

#include "editor/control/EditRecords.h"

namespace qm {

namespace {

// Writes properties one after another and reads them back in a single forward pass. Each typed
// write sends the name and kind through WriteHead before its value, and the caller finishes with
// WriteEnd, whose zero byte is what stops ReadPropertyList. Without it the reader would take
// whatever follows for another property. The limit here is the largest length that one byte holds.
constexpr size_t kMaxNameBytes = 255;

uint8_t ReadByte(TStream& stream) {
  uint8_t value = 0;
  stream.ReadBuffer(&value, 1);
  return value;
}

int32_t ReadLittle32(TStream& stream) {
  std::byte bytes[4];
  stream.ReadBuffer(bytes, 4);
  return LoadLittle32(bytes);
}

// Needs a stream that can report its size and position.
int64_t BytesLeft(TStream& stream) { return stream.GetSize() - stream.GetPosition(); }

}  // namespace

void TPropertyWriter::WriteHead(std::string_view name, TPropertyKind kind) {
  // An empty name would read back as the end mark, and 256 bytes would wrap to the same zero in
  // the length byte.
  if (name.empty() || name.size() > kMaxNameBytes) throw EWriteError::Fmt("property name of %zu bytes", name.size());
  const uint8_t length = static_cast<uint8_t>(name.size());
  stream_.WriteBuffer(&length, 1);
  stream_.WriteBuffer(name.data(), static_cast<int64_t>(name.size()));
  const uint8_t tag = static_cast<uint8_t>(kind);
  stream_.WriteBuffer(&tag, 1);
}

void TPropertyWriter::WriteInteger(std::string_view name, int32_t value) {
  WriteHead(name, TPropertyKind::Integer);
  std::byte bytes[4];
  StoreLittle32(value, bytes);
  stream_.WriteBuffer(bytes, 4);
}

void TPropertyWriter::WriteBoolean(std::string_view name, bool value) {
  WriteHead(name, TPropertyKind::Boolean);
  const uint8_t byte = value ? 1 : 0;
  stream_.WriteBuffer(&byte, 1);
}

void TPropertyWriter::WriteEnumeration(std::string_view name, uint8_t ordinal) {
  WriteHead(name, TPropertyKind::Enumeration);
  stream_.WriteBuffer(&ordinal, 1);
}

void TPropertyWriter::WriteBinary(std::string_view name, std::string_view bytes) {
  // Checked before WriteHead, so an oversized value leaves no half-written property behind. The
  // name is copied because a string_view need not end in a null, which %s requires.
  if (bytes.size() > INT32_MAX) throw EWriteError::Fmt("%s: %zu bytes of binary data", std::string(name).c_str(), bytes.size());
  WriteHead(name, TPropertyKind::Binary);
  std::byte length[4];
  StoreLittle32(static_cast<int32_t>(bytes.size()), length);
  stream_.WriteBuffer(length, 4);
  stream_.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TPropertyWriter::WriteEnd() {
  const uint8_t end = 0;
  stream_.WriteBuffer(&end, 1);
}

std::vector<TStreamedProperty> ReadPropertyList(TStream& stream) {
  std::vector<TStreamedProperty> list;
  for (;;) {
    const uint8_t nameLength = ReadByte(stream);
    if (nameLength == 0) return list;
    if (BytesLeft(stream) < nameLength) throw EReadError::Fmt("property name of %u bytes is cut off", nameLength);
    TStreamedProperty property;
    property.Name.resize(nameLength);
    stream.ReadBuffer(property.Name.data(), nameLength);
    const uint8_t tag = ReadByte(stream);
    switch (static_cast<TPropertyKind>(tag)) {
      case TPropertyKind::Integer:
        property.Value = ReadLittle32(stream);
        break;
      case TPropertyKind::Boolean:
        property.Value = ReadByte(stream);
        // The writer stores only 0 or 1, so a byte of 2 means the data is malformed.
        if (property.Value > 1) throw EReadError::Fmt("%s: Boolean byte %d", property.Name.c_str(), property.Value);
        break;
      case TPropertyKind::Enumeration:
        property.Value = ReadByte(stream);
        break;
      case TPropertyKind::Binary: {
        const int32_t length = ReadLittle32(stream);
        // Tested before the resize: a length of -1 would turn into a huge size_t. With 10 bytes
        // left after the length field, 10 passes and 11 raises.
        if (length < 0 || length > BytesLeft(stream))
          throw EReadError::Fmt("%s: %d bytes of binary data do not fit", property.Name.c_str(), length);
        property.Bytes.resize(static_cast<size_t>(length));
        stream.ReadBuffer(property.Bytes.data(), length);
        break;
      }
      default:
        // An unknown kind gives no hint of its value's size, so it cannot be skipped.
        throw EReadError::Fmt("%s: unknown value kind %u", property.Name.c_str(), tag);
    }
    // Set after the switch, so only the four known kinds are ever stored.
    property.Kind = static_cast<TPropertyKind>(tag);
    list.push_back(std::move(property));
  }
}

}  // namespace qm
