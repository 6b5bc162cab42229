// The registry's keys, typed values and transactions, kept in the registry database.
#include "platform/os/Registry.h"

#include <bit>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/os/RegistryDatabase.h"

namespace qm {

using registry::TRegistryQuery;

namespace {

// At most one row matches, since (parent_id, name) is unique; the column's NOCASE collation makes
// "Abc" find "abc".
constexpr const char* kFindKey = "SELECT id FROM keys WHERE parent_id = ?1 AND name = ?2";
// Adds nothing when the parent is gone (an open key deleted meanwhile).
constexpr const char* kAddKey =
    "INSERT INTO keys(parent_id, name) SELECT ?1, ?2 WHERE EXISTS (SELECT 1 FROM keys WHERE id = ?1) RETURNING id";
// One statement, so that the foreign keys are checked once the whole subtree is gone.
constexpr const char* kDeleteSubtree =
    "WITH RECURSIVE subtree(id) AS (SELECT ?1 UNION ALL SELECT keys.id FROM keys JOIN subtree ON keys.parent_id = "
    "subtree.id) DELETE FROM keys WHERE id IN subtree";
constexpr const char* kKeyNames = "SELECT name FROM keys WHERE parent_id = ?1 ORDER BY name";
constexpr const char* kValueNames = "SELECT name FROM key_values WHERE key_id = ?1 ORDER BY name";
constexpr const char* kFindValue = "SELECT type, data FROM key_values WHERE key_id = ?1 AND name = ?2";
constexpr const char* kValueExists = "SELECT 1 FROM key_values WHERE key_id = ?1 AND name = ?2";
constexpr const char* kDeleteValue = "DELETE FROM key_values WHERE key_id = ?1 AND name = ?2";
// Keeps the name as first written; adds nothing when the key is gone.
constexpr const char* kSetValue =
    "INSERT INTO key_values(key_id, name, type, data) SELECT ?1, ?2, ?3, ?4 WHERE EXISTS (SELECT 1 FROM keys WHERE "
    "id = ?1) ON CONFLICT(key_id, name) DO UPDATE SET type = excluded.type, data = excluded.data";

// A value as it lies in the database: strings without a terminating zero, numbers as little-endian
// bytes.
struct TStoredValue {
  TRegValueType type = TRegValueType::None;
  std::string data;
};

[[noreturn]] void RaiseWrongType(const std::string& name) {
  throw ERegistryException::Fmt("Invalid data type for '%s'", name);
}

bool IsString(TRegValueType type) { return type == TRegValueType::String || type == TRegValueType::ExpandString; }

// Strings are kept without their terminating zero, and end at the first one.
std::string_view UpToZero(std::string_view text) { return text.substr(0, text.find('\0')); }

// False when the value is missing or no key is open (key 0); value is then left as it was.
bool FindValue(int64_t key, const std::string& name, TStoredValue& value) {
  if (key == 0) return false;
  TRegistryQuery query(kFindValue);
  query.Bind(1, key).BindText(2, name);
  if (!query.Step()) return false;
  const int64_t type = query.Int(0);
  // Checked before the cast, so that callers meet only the named types.
  if (type < 0 || type > static_cast<int64_t>(TRegValueType::DWord)) RaiseWrongType(name);
  value.type = static_cast<TRegValueType>(type);
  value.data = query.Blob(1);
  return true;
}

// The lowest byte comes first whatever the host's byte order: 0x01020304 with size 4 gives 04 03
// 02 01.
std::string LittleEndian(uint64_t value, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

uint64_t FromLittleEndian(std::string_view bytes) {
  uint64_t value = 0;
  // Goes from the last byte, the highest, down to the first. Without the unsigned cast a byte of
  // 0x80 or more could be sign-extended and set the bits above it.
  for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

// The value as exactly 8 binary bytes, as floats, date-times and currencies are kept.
uint64_t ReadEightBytes(int64_t key, const std::string& name) {
  TStoredValue value;
  // A missing value raises as well: a number has no neutral result as a string has.
  if (!FindValue(key, name, value) || value.type != TRegValueType::Binary || value.data.size() != 8)
    RaiseWrongType(name);
  return FromLittleEndian(value.data);
}

bool IsAbsolute(const std::string& key) { return !key.empty() && key.front() == '\\'; }

// Empty parts are dropped, so "\A\\B\" gives A and B, and "" or "\" gives no names.
std::vector<std::string> SplitPath(const std::string& key) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= key.size()) {
    size_t end = key.find('\\', start);
    if (end == std::string::npos) end = key.size();
    if (end > start) names.push_back(key.substr(start, end - start));
    // After the last part this is size + 1, which ends the loop.
    start = end + 1;
  }
  return names;
}

// Returns 0 for "not found", the same number that stands for "no open key" in currentKey_.
int64_t FindChild(int64_t parent, const std::string& name) {
  TRegistryQuery query(kFindKey);
  query.Bind(1, parent).BindText(2, name);
  return query.Step() ? query.Int(0) : 0;
}

int64_t AddChild(int64_t parent, const std::string& name) {
  TRegistryQuery query(kAddKey);
  query.Bind(1, parent).BindText(2, name);
  if (!query.Step()) throw ERegistryException::Fmt("Cannot create the key '%s': its parent was deleted", name);
  const int64_t id = query.Int(0);
  // The id is read first, because stepping on discards the returned row. Run then takes the INSERT
  // to its end.
  query.Run();
  return id;
}

// The statement must take the key as its only parameter and give the name in its first column.
// Without an open key the list is empty.
std::vector<std::string> Names(const char* sql, int64_t key) {
  std::vector<std::string> names;
  if (key == 0) return names;
  TRegistryQuery query(sql);
  query.Bind(1, key);
  while (query.Step()) names.push_back(query.Text(0));
  return names;
}

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

void TRegistry::SetRootKey(HKEY root) {
  // Checked before the open key is closed, so an unknown root leaves the object as it was.
  if (root != HKEY_CURRENT_USER && root != HKEY_LOCAL_MACHINE)
    throw ERegistryException::Fmt("Unknown registry root key 0x%08X", root);
  CloseKey();
  rootKey_ = root;
}

// Walks the path one name at a time and returns the last key's id, or 0 when a part is missing and
// create is false. A path without names gives the starting key itself.
int64_t TRegistry::ResolveKey(const std::string& key, bool create) {
  // The root keys' rows have the HKEY numbers as their ids, so a root serves directly as a parent
  // id.
  const int64_t start = (IsAbsolute(key) || currentKey_ == 0) ? static_cast<int64_t>(rootKey_) : currentKey_;
  const std::vector<std::string> names = SplitPath(key);
  int64_t id = start;
  for (const auto& name : names) {
    id = FindChild(id, name);
    if (id == 0) break;
  }
  if (id != 0 || !create) return id;

  // Writes only when something is missing, and all of the path or none of it.
  TRegistryTransaction transaction;
  // Walks again from the start under the write lock, since another process may have added or
  // deleted keys after the first walk. For "A\B\C" with only A present, this finds A and adds B
  // and C. If AddChild raises, the transaction's destructor rolls back what was added.
  id = start;
  for (const auto& name : names) {
    int64_t child = FindChild(id, name);
    id = child != 0 ? child : AddChild(id, name);
  }
  transaction.Commit();
  return id;
}

// Looks only at this object's state. That the key's row has been deleted meanwhile shows later,
// when WriteRaw changes no row.
int64_t TRegistry::RequireWritableKey() const {
  if (currentKey_ == 0) throw ERegistryException("No registry key is open for writing");
  if (readOnly_) throw ERegistryException::Fmt("The registry key '%s' is open read-only", currentPath_);
  return currentKey_;
}

namespace {

// Puts no separator before the first name: "A" with B and C gives "A\B\C", and an empty base gives
// "B\C".
std::string JoinPath(const std::string& base, const std::vector<std::string>& names) {
  std::string path = base;
  for (const auto& name : names) {
    if (!path.empty()) path += '\\';
    path += name;
  }
  return path;
}

}  // namespace

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  const int64_t id = ResolveKey(key, canCreate);
  // On failure the key opened before stays open, with its path and access unchanged.
  if (id == 0) return false;
  // Must come before currentKey_ is set, which tells whether the path is relative. With "A" open,
  // "B" gives "A\B" and "\B" gives "B". The names keep the caller's spelling, which may differ in
  // case from the stored one.
  currentPath_ = JoinPath(IsAbsolute(key) || currentKey_ == 0 ? std::string() : currentPath_, SplitPath(key));
  currentKey_ = id;
  readOnly_ = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  const int64_t id = ResolveKey(key, false);
  if (id == 0) return false;
  currentPath_ = JoinPath(IsAbsolute(key) || currentKey_ == 0 ? std::string() : currentPath_, SplitPath(key));
  currentKey_ = id;
  // Makes RequireWritableKey raise, and DeleteKey too for a path relative to this key.
  readOnly_ = true;
  return true;
}

void TRegistry::CloseKey() {
  currentKey_ = 0;
  readOnly_ = false;
  currentPath_.clear();
}

bool TRegistry::KeyExists(const std::string& key) { return ResolveKey(key, false) != 0; }

bool TRegistry::DeleteKey(const std::string& key) {
  const bool relative = !IsAbsolute(key) && currentKey_ != 0;
  if (relative && readOnly_) throw ERegistryException::Fmt("The registry key '%s' is open read-only", currentPath_);
  // An empty path names the root or the open key, neither of which is deleted so.
  if (SplitPath(key).empty()) return false;
  // Opened before the lookup, so no other process can change the path between finding the key and
  // deleting it. A return without Commit ends it by rollback.
  TRegistryTransaction transaction;
  const int64_t id = ResolveKey(key, false);
  if (id == 0) return false;
  // The values of the deleted keys go with them, through the ON DELETE CASCADE of key_values.
  TRegistryQuery(kDeleteSubtree).Bind(1, id).Run();
  transaction.Commit();
  return true;
}

std::vector<std::string> TRegistry::GetKeyNames() { return Names(kKeyNames, currentKey_); }

std::vector<std::string> TRegistry::GetValueNames() { return Names(kValueNames, currentKey_); }

// Asks only for the row, so the data is not read and its type is not checked.
bool TRegistry::ValueExists(const std::string& name) {
  if (currentKey_ == 0) return false;
  TRegistryQuery query(kValueExists);
  query.Bind(1, currentKey_).BindText(2, name);
  return query.Step();
}

bool TRegistry::DeleteValue(const std::string& name) {
  const int64_t key = RequireWritableKey();
  // Run returns the number of deleted rows, so a missing value gives false, while a missing or
  // read-only key raises.
  return TRegistryQuery(kDeleteValue).Bind(1, key).BindText(2, name).Run() > 0;
}

int32_t TRegistry::GetDataSize(const std::string& name) {
  TStoredValue value;
  if (!FindValue(currentKey_, name, value)) return -1;
  // The zero is not stored but is counted: the string "abc" gives 4, an empty one 1.
  const size_t size = value.data.size() + (IsString(value.type) ? 1 : 0);
  if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw ERegistryException::Fmt("The registry value '%s' is too large", name);
  return static_cast<int32_t>(size);
}

// Unknown stands both for a missing value and for a stored one of type None; ValueExists tells
// them apart.
TRegDataType TRegistry::GetDataType(const std::string& name) {
  TStoredValue value;
  if (!FindValue(currentKey_, name, value)) return TRegDataType::Unknown;
  switch (value.type) {
    case TRegValueType::String: return TRegDataType::String;
    case TRegValueType::ExpandString: return TRegDataType::ExpandString;
    case TRegValueType::DWord: return TRegDataType::Integer;
    case TRegValueType::Binary: return TRegDataType::Binary;
    case TRegValueType::None: break;
  }
  return TRegDataType::Unknown;
}

std::string TRegistry::ReadString(const std::string& name) {
  TStoredValue value;
  if (!FindValue(currentKey_, name, value)) return std::string();
  if (!IsString(value.type)) RaiseWrongType(name);
  // "ab", a zero and "cd" would read as "ab", even if the stored data went on after the zero.
  return std::string(UpToZero(value.data));
}

int32_t TRegistry::ReadInteger(const std::string& name) {
  TStoredValue value;
  if (!FindValue(currentKey_, name, value) || value.type != TRegValueType::DWord || value.data.size() != 4)
    RaiseWrongType(name);
  // Goes through uint32_t to keep the sign: FF FF FF FF is 4294967295 unsigned and becomes -1.
  return static_cast<int32_t>(static_cast<uint32_t>(FromLittleEndian(value.data)));
}

bool TRegistry::ReadBool(const std::string& name) { return ReadInteger(name) != 0; }

double TRegistry::ReadFloat(const std::string& name) {
  // Takes over the bits without converting the number, so a double comes back exactly as
  // WriteFloat stored it; 1.0 is 0x3FF0000000000000.
  return std::bit_cast<double>(ReadEightBytes(currentKey_, name));
}

TDateTime TRegistry::ReadDateTime(const std::string& name) { return TDateTime{ReadFloat(name)}; }

TCurrency TRegistry::ReadCurrency(const std::string& name) {
  // The scaled integer itself is stored, so no floating-point rounding comes in.
  return TCurrency{static_cast<int64_t>(ReadEightBytes(currentKey_, name))};
}

int32_t TRegistry::ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) {
  TStoredValue value;
  if (!FindValue(currentKey_, name, value)) return 0;
  const bool binary = value.type == TRegValueType::Binary || value.type == TRegValueType::None;
  // Data larger than the buffer raises before anything is copied; it is not cut to fit.
  if (!binary || bufSize < 0 || value.data.size() > static_cast<size_t>(bufSize)) RaiseWrongType(name);
  // With nothing to copy the buffer is not touched, so it may be null when bufSize is 0.
  if (!value.data.empty()) std::memcpy(buffer, value.data.data(), value.data.size());
  return static_cast<int32_t>(value.data.size());
}

// Does no type check of its own; type and bytes keep their old contents when the value is missing.
bool TRegistry::ReadRaw(const std::string& name, TRegValueType& type, std::string& bytes) {
  TStoredValue value;
  if (!FindValue(currentKey_, name, value)) return false;
  type = value.type;
  bytes = std::move(value.data);
  return true;
}

// The typed writers end here, so the checks for an open, writable key and a known type are made in
// one place. An existing value is replaced together with its type.
void TRegistry::WriteRaw(const std::string& name, TRegValueType type, const std::string& bytes) {
  const int64_t key = RequireWritableKey();
  if (static_cast<uint32_t>(type) > static_cast<uint32_t>(TRegValueType::DWord)) RaiseWrongType(name);
  // Strings are cut at their first zero, other types keep their zeros. The view points into bytes,
  // which outlives the query.
  const std::string_view data = IsString(type) ? UpToZero(bytes) : std::string_view(bytes);
  const int64_t changed = TRegistryQuery(kSetValue)
                              .Bind(1, key)
                              .BindText(2, name)
                              .Bind(3, static_cast<int64_t>(type))
                              .BindBlob(4, data)
                              .Run();
  // The statement inserts or updates one row while the key exists, so no change means that its row
  // is gone.
  if (changed == 0)
    throw ERegistryException::Fmt("Cannot write '%s': the registry key '%s' was deleted", name, currentPath_);
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  WriteRaw(name, TRegValueType::String, value);
}

void TRegistry::WriteExpandString(const std::string& name, const std::string& value) {
  WriteRaw(name, TRegValueType::ExpandString, value);
}

void TRegistry::WriteInteger(const std::string& name, int32_t value) {
  // The 4 bytes are what ReadInteger demands; -1 is stored as FF FF FF FF.
  WriteRaw(name, TRegValueType::DWord, LittleEndian(static_cast<uint32_t>(value), 4));
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteFloat(const std::string& name, double value) {
  // Stored as Binary with 8 bytes, the only form ReadEightBytes accepts. The type does not tell a
  // float from a date-time or a currency, so the reader must know which was written.
  WriteRaw(name, TRegValueType::Binary, LittleEndian(std::bit_cast<uint64_t>(value), 8));
}

void TRegistry::WriteDateTime(const std::string& name, TDateTime value) { WriteFloat(name, value.value); }

void TRegistry::WriteCurrency(const std::string& name, TCurrency value) {
  WriteRaw(name, TRegValueType::Binary, LittleEndian(static_cast<uint64_t>(value.scaled), 8));
}

void TRegistry::WriteBinaryData(const std::string& name, const void* buffer, int32_t size) {
  // A null buffer is allowed with size 0 and stores an empty value.
  if (size < 0 || (size > 0 && !buffer)) throw ERegistryException::Fmt("Invalid data size for '%s'", name);
  const std::string bytes = size > 0 ? std::string(static_cast<const char*>(buffer), static_cast<size_t>(size))
                                     : std::string();
  WriteRaw(name, TRegValueType::Binary, bytes);
}

// The outermost scope takes the database's write lock here, before the first write, and may wait
// for another process; an inner one sets a savepoint. If this raises, no destructor runs, and no
// level was opened.
TRegistryTransaction::TRegistryTransaction() : level_(registry::BeginTransaction()) {}

// Rolls back only this scope's level, so an inner scope left without Commit does not undo the
// outer one's earlier writes.
TRegistryTransaction::~TRegistryTransaction() {
  if (!open_) return;
  try {
    registry::EndTransaction(level_, false);
  } catch (...) {
    // A destructor must not throw; the database rolls back what it cannot finish.
  }
}

// An inner commit merely joins its writes to the outer level, whose rollback still undoes them.
// Scopes must end innermost first: committing while an inner one is open raises. A second call
// after success does nothing.
void TRegistryTransaction::Commit() {
  if (!open_) return;
  registry::EndTransaction(level_, true);
  // Reached only when the commit succeeded; if it raised, open_ stays true and the destructor
  // rolls back.
  open_ = false;
}

}  // namespace qm
