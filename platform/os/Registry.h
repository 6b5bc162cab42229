// The registry of the current user, kept in one SQLite database per user. It keeps the
// Windows model: a hierarchy of keys under a root, key and value names compared without
// regard to case, typed values, writes that take effect at once, and safe use by two
// running instances at the same time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

namespace qm {

// What kind of trouble the database reported, so that the user can be told why in their words.
enum class TRegistryFailure {
  Other,
  Busy,      // another process holds the database's write lock
  ReadOnly,  // the file or its folder cannot be written
  Full,      // the disk or the user's quota is full
  Damaged,   // the file is not a database or its contents are broken
  InputOutput,
};

class ERegistryException : public Exception {
public:
  using Exception::Exception;
  template <class... Args>
  static ERegistryException Fmt(const char* format, const Args&... args) {
    return ERegistryException(::qm::Format(format, args...));
  }
  TRegistryFailure Failure() const noexcept { return failure_; }
  void SetFailure(TRegistryFailure failure) noexcept { failure_ = failure; }

private:
  TRegistryFailure failure_ = TRegistryFailure::Other;
};

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

// Stored value types, with the Windows numbers.
enum class TRegValueType : uint32_t { None = 0, String = 1, ExpandString = 2, Binary = 3, DWord = 4 };

enum class TRegDataType { Unknown = 0, String = 1, ExpandString = 2, Integer = 3, Binary = 4 };

// The database file: $QUARNEL_REGISTRY, else $XDG_CONFIG_HOME/quarnel-mill/registry.db
// (XDG_CONFIG_HOME defaults to ~/.config).
std::filesystem::path RegistryDatabasePath();

// One open key at a time, like the class library's registry object. Paths use "\" between
// key names; a path with a leading "\" starts at the root, any other at the open key.
class TRegistry {
public:
  TRegistry();
  ~TRegistry();
  // Deleted so an open key has exactly one owner.
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return rootKey_; }
  void SetRootKey(HKEY root);  // closes the open key

  bool OpenKey(const std::string& key, bool canCreate);
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey();
  bool HasCurrentKey() const { return currentKey_ != 0; }
  // The open key's path from the root, without a leading "\".
  const std::string& CurrentPath() const { return currentPath_; }

  bool KeyExists(const std::string& key);
  // Deletes the key with everything below it.
  bool DeleteKey(const std::string& key);
  std::vector<std::string> GetKeyNames();
  std::vector<std::string> GetValueNames();

  bool ValueExists(const std::string& name);
  bool DeleteValue(const std::string& name);
  // Bytes of the stored data (strings count their terminating zero); -1 when the value is missing.
  int32_t GetDataSize(const std::string& name);
  TRegDataType GetDataType(const std::string& name);

  // Typed reads raise "Invalid data type for '%s'" when the value is missing or of another type.
  std::string ReadString(const std::string& name);  // a missing value reads as ""
  int32_t ReadInteger(const std::string& name);     // REG_DWORD
  bool ReadBool(const std::string& name);           // a non-zero REG_DWORD
  double ReadFloat(const std::string& name);        // 8 binary bytes
  TDateTime ReadDateTime(const std::string& name);  // 8 binary bytes
  TCurrency ReadCurrency(const std::string& name);  // 8 binary bytes
  // Binary or untyped data no larger than bufSize; returns the bytes copied, 0 when missing.
  int32_t ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize);
  // Any value as its raw bytes; false when missing.
  bool ReadRaw(const std::string& name, TRegValueType& type, std::string& bytes);

  // Writes raise ERegistryException when no key is open for writing or the database fails.
  void WriteString(const std::string& name, const std::string& value);
  void WriteExpandString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteBool(const std::string& name, bool value);
  void WriteFloat(const std::string& name, double value);
  void WriteDateTime(const std::string& name, TDateTime value);
  void WriteCurrency(const std::string& name, TCurrency value);
  void WriteBinaryData(const std::string& name, const void* buffer, int32_t size);
  void WriteRaw(const std::string& name, TRegValueType type, const std::string& bytes);

private:
  int64_t ResolveKey(const std::string& key, bool create);
  int64_t RequireWritableKey() const;

  HKEY rootKey_ = HKEY_CURRENT_USER;
  int64_t currentKey_ = 0;
  bool readOnly_ = false;
  std::string currentPath_;
};

// Groups the writes made while it lives into one transaction of the whole process's registry
// connection. Nested scopes join the outer one. Without Commit the writes are rolled back.
class TRegistryTransaction {
public:
  TRegistryTransaction();
  ~TRegistryTransaction();
  TRegistryTransaction(const TRegistryTransaction&) = delete;
  TRegistryTransaction& operator=(const TRegistryTransaction&) = delete;
  void Commit();

private:
  bool open_ = true;
  int level_ = 0;  // 1 for the outermost
};

}  // namespace qm
