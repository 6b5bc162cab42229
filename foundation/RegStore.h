// The registry back end of the settings stores: a store's section is a subkey of the base key
// path and each of its keys a registry value.
#pragma once

#include <memory>
#include <string>

#include "foundation/StoreIO.h"
#include "platform/os/Registry.h"

namespace qm {

class TRegStoreReader : public TStoreReader {
public:
  // Opens keyPath read-only; a missing key opens nothing and later reads fail as for missing values.
  TRegStoreReader(HKEY rootKey, const std::string& keyPath);
  ~TRegStoreReader() override;

  // keyPath + "\" + name, or keyPath itself for an empty name.
  void OpenSection(const std::string& name) override;
  int32_t GetDataSize(const std::string& name) override;
  TStoreDataType GetDataType(const std::string& name) override;
  int32_t ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) override;
  bool ReadBool(const std::string& name) override;
  TCurrency ReadCurrency(const std::string& name) override;
  TDateTime ReadDateTime(const std::string& name) override;
  double ReadFloat(const std::string& name) override;
  int64_t ReadInt64(const std::string& name) override;
  int32_t ReadInteger(const std::string& name) override;
  std::string ReadString(const std::string& name) override;
  std::u16string ReadWideString(const std::string& name) override;
  bool ValueExists(const std::string& name) override;
  int32_t SectionValueCount() override;

  TRegistry& Registry() { return *registry_; }

private:
  std::unique_ptr<TRegistry> registry_;
  std::string keyPath_;
};

class TRegStoreWriter : public TStoreWriter {
public:
  // Opens keyPath, creating missing keys. Everything written until Commit is one transaction.
  TRegStoreWriter(HKEY rootKey, const std::string& keyPath);
  // Rolls back what was not committed; never throws.
  ~TRegStoreWriter() override;

  void OpenSection(const std::string& name) override;
  void WriteBinaryData(const std::string& name, const void* buffer, int32_t size) override;
  void WriteBool(const std::string& name, bool value) override;
  void WriteCurrency(const std::string& name, TCurrency value) override;
  void WriteDateTime(const std::string& name, TDateTime value) override;
  void WriteFloat(const std::string& name, double value) override;
  void WriteInt64(const std::string& name, int64_t value) override;
  void WriteInteger(const std::string& name, int32_t value) override;
  void WriteString(const std::string& name, const std::string& value) override;
  void WriteExpandString(const std::string& name, const std::string& value) override;
  void WriteWideString(const std::string& name, const std::u16string& value) override;
  void Commit() override;

  TRegistry& Registry() { return *registry_; }

private:
  std::unique_ptr<TRegistryTransaction> transaction_;
  std::unique_ptr<TRegistry> registry_;
  std::string keyPath_;
};

}  // namespace qm
