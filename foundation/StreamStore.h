// The text-file back end of the settings stores: sections of key=value lines with byte escapes
// in values, written sorted. Project and desktop files use it. Files are written in UTF-8; a
// file that is not valid UTF-8 was written on Windows and is read as Shift_JIS.
#pragma once

#include <memory>
#include <string>

#include "foundation/StoreHashList.h"
#include "foundation/StoreIO.h"
#include "platform/rtl/Stream.h"

namespace qm {

class TStreamStoreReader : public TStoreReader {
public:
  // Parses the whole stream, then makes the section with the empty name current.
  explicit TStreamStoreReader(TStream& stream);
  ~TStreamStoreReader() override;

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

private:
  std::unique_ptr<THashStoreList> sections_;
};

class TStreamStoreWriter : public TStoreWriter {
public:
  // Nothing reaches the stream (not owned) before Commit.
  explicit TStreamStoreWriter(TStream& stream);
  // Writes nothing and never throws.
  ~TStreamStoreWriter() override;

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
  // Drops the sections without keys and writes the rest, sorted, from the stream's start.
  void Commit() override;

private:
  std::unique_ptr<THashStoreList> sections_;
  TStream& stream_;
};

}  // namespace qm
