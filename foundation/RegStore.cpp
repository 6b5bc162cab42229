// The registry reader and writer of the settings stores.
#include "foundation/RegStore.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace qm {

namespace {

// The path is built from the base key path, not from the open section, so a second section
// replaces the first instead of nesting in it: base "A" and section "B" give "A\B".
std::string SectionPath(const std::string& keyPath, const std::string& section) {
  return section.empty() ? keyPath : keyPath + "\\" + section;
}

// Byte i takes bits 8*i to 8*i+7, so the stored order does not depend on the machine: 258 (0x0102)
// becomes 02 01 and six zero bytes.
std::string LittleEndian(uint64_t value) {
  std::string bytes(8, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

}  // namespace

TRegStoreReader::TRegStoreReader(HKEY rootKey, const std::string& keyPath)
    : registry_(std::make_unique<TRegistry>()), keyPath_(keyPath) {
  registry_->SetRootKey(rootKey);
  registry_->OpenKeyReadOnly(keyPath_);
}

TRegStoreReader::~TRegStoreReader() = default;

void TRegStoreReader::OpenSection(const std::string& name) {
  TStoreReader::OpenSection(name);
  // Closed first, so that reads after a failed open cannot go on to the section before.
  registry_->CloseKey();
  // A missing section leaves no key open; its reads then fail as for missing values.
  registry_->OpenKeyReadOnly(SectionPath(keyPath_, name));
}

int32_t TRegStoreReader::GetDataSize(const std::string& name) { return registry_->GetDataSize(name); }

TStoreDataType TRegStoreReader::GetDataType(const std::string& name) {
  // There is no default label; a type without a case of its own ends at the Unknown below the
  // switch.
  switch (registry_->GetDataType(name)) {
    case TRegDataType::String: return TStoreDataType::String;
    case TRegDataType::ExpandString: return TStoreDataType::ExpandString;
    case TRegDataType::Integer: return TStoreDataType::Integer;
    case TRegDataType::Binary: return TStoreDataType::Binary;
    case TRegDataType::Unknown: break;
  }
  return TStoreDataType::Unknown;
}

int32_t TRegStoreReader::ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) {
  return registry_->ReadBinaryData(name, buffer, bufSize);
}

bool TRegStoreReader::ReadBool(const std::string& name) { return registry_->ReadBool(name); }

TCurrency TRegStoreReader::ReadCurrency(const std::string& name) { return registry_->ReadCurrency(name); }

TDateTime TRegStoreReader::ReadDateTime(const std::string& name) { return registry_->ReadDateTime(name); }

double TRegStoreReader::ReadFloat(const std::string& name) { return registry_->ReadFloat(name); }

int64_t TRegStoreReader::ReadInt64(const std::string& name) {
  TRegValueType type;
  std::string bytes;
  // The order of the tests matters: type and bytes mean something only once ReadRaw has succeeded.
  // The size must be exactly the eight bytes WriteInt64 stores.
  if (!registry_->ReadRaw(name, type, bytes) || type != TRegValueType::Binary || bytes.size() != 8)
    RaiseStoreReadError(name);
  uint64_t value = 0;
  // Runs from the last byte to the first because the lowest is stored first: 02 01 and six zeros
  // give 0x0102, which is 258. Without the cast to unsigned char, a byte of 0x80 or more could be
  // sign-extended over the bits already gathered.
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return static_cast<int64_t>(value);
}

int32_t TRegStoreReader::ReadInteger(const std::string& name) { return registry_->ReadInteger(name); }

std::string TRegStoreReader::ReadString(const std::string& name) {
  // A negative size stands for a missing value, which is reported here and so differs from a
  // stored empty string. ReadWideString returns empty text in the same case.
  if (registry_->GetDataSize(name) < 0) RaiseStoreReadError(name);
  return registry_->ReadString(name);
}

std::u16string TRegStoreReader::ReadWideString(const std::string& name) {
  const int32_t size = registry_->GetDataSize(name);
  if (size < 0) return std::u16string();
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  // Raises the registry's wrong-type error for anything but binary or untyped data.
  const int32_t read = registry_->ReadBinaryData(name, bytes.data(), size);
  // Sized by what was read, in whole units: 5 bytes give 2 units and the odd last byte is dropped.
  std::u16string text(static_cast<size_t>(read / 2), u'\0');
  // Low byte first, as WriteWideString stores it: AC 20 becomes the unit 0x20AC.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return text;
}

bool TRegStoreReader::ValueExists(const std::string& name) { return registry_->ValueExists(name); }

int32_t TRegStoreReader::SectionValueCount() {
  // After a section that could not be opened there is no key whose names could be listed.
  if (!registry_->HasCurrentKey()) return 0;
  const size_t count = registry_->GetValueNames().size();
  return static_cast<int32_t>(std::min<size_t>(count, std::numeric_limits<int32_t>::max()));
}

// transaction_ exists before registry_ opens anything, and as the member declared first it is
// destroyed last. Keep the declaration order in the class: the clean-up depends on it.
TRegStoreWriter::TRegStoreWriter(HKEY rootKey, const std::string& keyPath)
    : transaction_(std::make_unique<TRegistryTransaction>()),
      registry_(std::make_unique<TRegistry>()),
      keyPath_(keyPath) {
  registry_->SetRootKey(rootKey);
  // Throwing from the constructor skips the destructor but still destroys the members already
  // built, so the transaction object is released on this route too.
  if (!registry_->OpenKey(keyPath_, true))
    throw ERegistryException::Fmt("Cannot create the registry key '%s'", keyPath_);
}

// The registry object goes first, then the transaction rolls back whatever Commit did not keep.
TRegStoreWriter::~TRegStoreWriter() = default;

// Changing the section does not commit: the sections written through one writer share its
// transaction_ and are kept or dropped together.
void TRegStoreWriter::OpenSection(const std::string& name) {
  TStoreWriter::OpenSection(name);
  registry_->CloseKey();
  const std::string path = SectionPath(keyPath_, name);
  if (!registry_->OpenKey(path, true)) throw ERegistryException::Fmt("Cannot create the registry key '%s'", path);
}

void TRegStoreWriter::WriteBinaryData(const std::string& name, const void* buffer, int32_t size) {
  registry_->WriteBinaryData(name, buffer, size);
}

void TRegStoreWriter::WriteBool(const std::string& name, bool value) { registry_->WriteBool(name, value); }

void TRegStoreWriter::WriteCurrency(const std::string& name, TCurrency value) {
  registry_->WriteCurrency(name, value);
}

void TRegStoreWriter::WriteDateTime(const std::string& name, TDateTime value) {
  registry_->WriteDateTime(name, value);
}

void TRegStoreWriter::WriteFloat(const std::string& name, double value) { registry_->WriteFloat(name, value); }

// Stored as eight raw bytes, the one form ReadInt64 accepts; the cast to unsigned keeps the bit
// pattern of negative numbers, so -1 is eight FF bytes.
void TRegStoreWriter::WriteInt64(const std::string& name, int64_t value) {
  registry_->WriteRaw(name, TRegValueType::Binary, LittleEndian(static_cast<uint64_t>(value)));
}

void TRegStoreWriter::WriteInteger(const std::string& name, int32_t value) { registry_->WriteInteger(name, value); }

void TRegStoreWriter::WriteString(const std::string& name, const std::string& value) {
  registry_->WriteString(name, value);
}

void TRegStoreWriter::WriteExpandString(const std::string& name, const std::string& value) {
  registry_->WriteExpandString(name, value);
}

void TRegStoreWriter::WriteWideString(const std::string& name, const std::u16string& value) {
  std::string bytes;
  bytes.reserve(value.size() * 2);
  // Two bytes a unit, low byte first and with no terminator: "A" is stored as 41 00. A character
  // outside the 16-bit range arrives as two units and takes four bytes.
  for (char16_t unit : value) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  registry_->WriteRaw(name, TRegValueType::Binary, bytes);
}

void TRegStoreWriter::Commit() { transaction_->Commit(); }

}  // namespace qm
