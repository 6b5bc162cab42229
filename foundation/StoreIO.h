// The abstract reader and writer through which a settings store loads and saves its values,
// so that one store can live in the registry or in a stream-store text file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

namespace qm {

// Raised for a value that is missing or unreadable.
QM_DECLARE_EXCEPTION(EStoreException, Exception);

[[noreturn]] void RaiseStoreReadError(std::string_view name);

enum class TStoreDataType : int { Unknown = 0, String = 1, ExpandString = 2, Integer = 3, Binary = 4 };

class TStoreIOObject : public TObject {
public:
  // Every following read or write addresses a key in this section.
  virtual void OpenSection(const std::string& name) { sectionName_ = name; }
  const std::string& SectionName() const { return sectionName_; }

private:
  std::string sectionName_;
};

class TStoreReader : public TStoreIOObject {
public:
  virtual int32_t GetDataSize(const std::string& name) = 0;
  virtual TStoreDataType GetDataType(const std::string& name) = 0;
  // Returns the number of bytes copied, never more than bufSize.
  virtual int32_t ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) = 0;
  virtual bool ReadBool(const std::string& name) = 0;
  virtual TCurrency ReadCurrency(const std::string& name) = 0;
  virtual TDateTime ReadDateTime(const std::string& name) = 0;
  virtual double ReadFloat(const std::string& name) = 0;
  virtual int64_t ReadInt64(const std::string& name) = 0;
  virtual int32_t ReadInteger(const std::string& name) = 0;
  virtual std::string ReadString(const std::string& name) = 0;
  virtual std::u16string ReadWideString(const std::string& name) = 0;
  virtual bool ValueExists(const std::string& name) = 0;
  // The number of values the open section holds; 0 when it is missing.
  virtual int32_t SectionValueCount() = 0;
};

class TStoreWriter : public TStoreIOObject {
public:
  virtual void WriteBinaryData(const std::string& name, const void* buffer, int32_t size) = 0;
  virtual void WriteBool(const std::string& name, bool value) = 0;
  virtual void WriteCurrency(const std::string& name, TCurrency value) = 0;
  virtual void WriteDateTime(const std::string& name, TDateTime value) = 0;
  virtual void WriteFloat(const std::string& name, double value) = 0;
  virtual void WriteInt64(const std::string& name, int64_t value) = 0;
  virtual void WriteInteger(const std::string& name, int32_t value) = 0;
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
  // A string that a reader may expand with environment variables.
  virtual void WriteExpandString(const std::string& name, const std::string& value) = 0;
  virtual void WriteWideString(const std::string& name, const std::u16string& value) = 0;

  // Makes everything written so far permanent; a writer destroyed without it leaves its
  // target as it was. Raises when the target cannot be written.
  virtual void Commit() = 0;
};

// Tolerant reads for optional keys: the default on any failure.
bool ReadBoolDef(TStoreReader& reader, const std::string& name, bool defaultValue);
int32_t ReadIntegerDef(TStoreReader& reader, const std::string& name, int32_t defaultValue);

}  // namespace qm
