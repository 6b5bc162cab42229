/*
 * Reads and writes a settings store as text of [section] lines followed by key=value lines. The
 * reader parses the whole stream in its constructor and then answers from memory, each typed read
 * converting the text that ReadString finds. The writer turns each typed value into text and
 * collects it through WriteString; the stream is first touched in Commit. Reads and writes address
 * the section opened last.
 */
#include "foundation/StreamStore.h"

#include <limits>

#include "foundation/StreamStoreEscape.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/ShiftJisText.h"
#include "platform/rtl/Utf.h"

namespace qm {

namespace {

constexpr int64_t kBlockSize = 4096;

std::string ReadWholeStream(TStream& stream) {
  stream.Seek(0, TSeekOrigin::Beginning);
  std::string bytes;
  char block[kBlockSize];
  for (;;) {
    const int64_t n = stream.Read(block, kBlockSize);
    // A short block does not end the loop, since a stream may return less than was asked before
    // its end; only zero or a negative count does.
    if (n <= 0) break;
    bytes.append(block, static_cast<size_t>(n < kBlockSize ? n : kBlockSize));
  }
  return bytes;
}

// Hands the values over in one batch, so that a file of a million lines is sorted once
// rather than inserted into line by line.
class TStoreTextParser {
public:
  TStoreTextParser(THashStoreList& sections, bool shiftJis) : sections_(sections), shiftJis_(shiftJis) {}

  // The loop runs one step past the last character, so a final line without a line break is still
  // parsed. CR and LF each end a line; the empty piece between them in CRLF, like a blank line, is
  // skipped by the i > start test.
  void Parse(std::string_view text) {
    sections_.BeginBatch();
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
      if (i > start) ParseLine(text.substr(start, i - start));
      start = i + 1;
    }
    sections_.EndBatch();
  }

private:
  std::string Text(std::string_view bytes) const { return shiftJis_ ? ShiftJisToUtf8(bytes) : std::string(bytes); }

  // Lines before the first section header, lines without '=' and lines with an empty key are
  // ignored rather than raising.
  void ParseLine(std::string_view line) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections_.OpenSection(Text(line.substr(1, line.size() - 2)));
      inSection_ = true;
      return;
    }
    if (!inSection_) return;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". Searching raw bytes
    // works for Shift_JIS too: its second bytes start at 0x40, above '=' (0x3D), CR and LF.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    // Unescaping comes before the conversion to UTF-8, so it must know the encoding: the second
    // byte of a Shift_JIS character can equal an ASCII character such as the backslash.
    sections_.SetValue(Text(line.substr(0, equals)), Text(UnescapeStoreValue(line.substr(equals + 1), shiftJis_)));
  }

  THashStoreList& sections_;
  const bool shiftJis_;
  bool inSection_ = false;
};

}  // namespace

// ---- reader

TStreamStoreReader::TStreamStoreReader(TStream& stream) : sections_(std::make_unique<THashStoreList>()) {
  const std::string bytes = ReadWholeStream(stream);
  std::string_view text = bytes;
  // An editor's UTF-8 mark would make the first section's line no section line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  // We write UTF-8; anything else came from Windows, where these files are Shift_JIS.
  TStoreTextParser(*sections_, !IsValidUtf8(text)).Parse(text);
  // Parsing leaves the last section of the text current, so the reader is set back to the unnamed
  // one.
  TStreamStoreReader::OpenSection(std::string());
}

TStreamStoreReader::~TStreamStoreReader() = default;

// Both calls are needed: the base keeps the name for SectionName, and sections_ decides where
// lookups go.
void TStreamStoreReader::OpenSection(const std::string& name) {
  TStoreReader::OpenSection(name);
  sections_->OpenSection(name);
}

// The typed reads go through here, so a missing key raises the same error as text that does not
// convert.
std::string TStreamStoreReader::ReadString(const std::string& name) {
  const std::string* value = sections_->FindValue(name);
  if (value == nullptr) RaiseStoreReadError(name);
  return *value;
}

int32_t TStreamStoreReader::GetDataSize(const std::string& name) {
  // Two characters of text count as one byte: 8 characters give 4, and so do 9. The text itself is
  // not checked, so ReadBinaryData's result tells how many bytes there really are.
  const size_t size = ReadString(name).size() / 2;
  return size > static_cast<size_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                          : static_cast<int32_t>(size);
}

// The text holds no type beside a value, so the caller must know which read to use.
TStoreDataType TStreamStoreReader::GetDataType(const std::string&) { return TStoreDataType::Unknown; }

int32_t TStreamStoreReader::ReadBinaryData(const std::string& name, void* buffer, int32_t bufSize) {
  // Read before the buffer is checked, so a missing key raises even when there is no room to copy
  // to.
  const std::string value = ReadString(name);
  if (buffer == nullptr || bufSize <= 0) return 0;
  return static_cast<int32_t>(DecodeStoreBinary(value, buffer, static_cast<size_t>(bufSize)));
}

// Only the exact text "0" is false; "1", "00" and an empty value are all true.
bool TStreamStoreReader::ReadBool(const std::string& name) { return ReadString(name) != "0"; }

TCurrency TStreamStoreReader::ReadCurrency(const std::string& name) {
  TCurrency value;
  if (!TextToCurrency(ReadString(name), value)) RaiseStoreReadError(name);
  return value;
}

TDateTime TStreamStoreReader::ReadDateTime(const std::string& name) {
  TDateTime value;
  if (!TextToDateTime(ReadString(name), value)) RaiseStoreReadError(name);
  return value;
}

double TStreamStoreReader::ReadFloat(const std::string& name) {
  double value = 0;
  if (!TextToFloat(ReadString(name), value)) RaiseStoreReadError(name);
  return value;
}

int64_t TStreamStoreReader::ReadInt64(const std::string& name) {
  int64_t value = 0;
  if (!TextToInt64(ReadString(name), value)) RaiseStoreReadError(name);
  return value;
}

int32_t TStreamStoreReader::ReadInteger(const std::string& name) {
  int32_t value = 0;
  if (!TextToInt32(ReadString(name), value)) RaiseStoreReadError(name);
  return value;
}

std::u16string TStreamStoreReader::ReadWideString(const std::string& name) {
  return DecodeStoreWideString(ReadString(name));
}

bool TStreamStoreReader::ValueExists(const std::string& name) { return sections_->FindValue(name) != nullptr; }

int32_t TStreamStoreReader::SectionValueCount() { return sections_->CurrentSectionCount(); }

// ---- writer

TStreamStoreWriter::TStreamStoreWriter(TStream& stream)
    : sections_(std::make_unique<THashStoreList>()), stream_(stream) {
  // A desktop of a million entries writes its values in the order of their numbers.
  sections_->BeginBatch();
  TStreamStoreWriter::OpenSection(std::string());
}

// Nothing is written here: values not yet committed are dropped with sections_.
TStreamStoreWriter::~TStreamStoreWriter() = default;

void TStreamStoreWriter::OpenSection(const std::string& name) {
  TStoreWriter::OpenSection(name);
  sections_->OpenSection(name);
}

void TStreamStoreWriter::WriteString(const std::string& name, const std::string& value) {
  // A line with nothing before its '=' would be ignored by the parser, so it is not stored at all.
  if (name.empty()) return;
  sections_->SetValue(name, value);
}

void TStreamStoreWriter::WriteExpandString(const std::string& name, const std::string& value) {
  WriteString(name, value);
}

void TStreamStoreWriter::WriteBinaryData(const std::string& name, const void* buffer, int32_t size) {
  // A null buffer or a size of 0 or less still stores the key, with an empty value, so that
  // ValueExists finds it later.
  const bool hasBytes = buffer != nullptr && size > 0;
  WriteString(name, hasBytes ? EncodeStoreBinary(buffer, static_cast<size_t>(size)) : std::string());
}

void TStreamStoreWriter::WriteBool(const std::string& name, bool value) { WriteString(name, value ? "1" : "0"); }

void TStreamStoreWriter::WriteCurrency(const std::string& name, TCurrency value) {
  WriteString(name, CurrencyToText(value));
}

void TStreamStoreWriter::WriteDateTime(const std::string& name, TDateTime value) {
  WriteString(name, DateTimeToText(value));
}

void TStreamStoreWriter::WriteFloat(const std::string& name, double value) { WriteString(name, FloatToText(value)); }

void TStreamStoreWriter::WriteInt64(const std::string& name, int64_t value) { WriteString(name, IntToText(value)); }

void TStreamStoreWriter::WriteInteger(const std::string& name, int32_t value) { WriteString(name, IntToText(value)); }

void TStreamStoreWriter::WriteWideString(const std::string& name, const std::u16string& value) {
  WriteString(name, EncodeStoreWideString(value));
}

void TStreamStoreWriter::Commit() {
  // The batch must end first: until then the collected values are not in their sections, which
  // would look empty to DropEmptySections.
  sections_->EndBatch();
  sections_->DropEmptySections();
  std::string text;
  // Sections and keys come out in the maps' sorted order, not in the order written: by bytes,
  // "Item10" stands before "Item2".
  for (int32_t s = 0; s < sections_->GetCount(); ++s) {
    text += '[';
    text += sections_->GetKey(s);
    text += "]\r\n";
    const TStoreHashList& section = sections_->Section(s);
    for (int32_t k = 0; k < section.GetCount(); ++k) {
      text += section.GetKey(k);
      text += '=';
      text += EscapeStoreValue(THashStoreList::ValueAt(section, k));
      text += "\r\n";
    }
    text += "\r\n";
  }
  // The text is complete in memory before the stream is touched, so a failure while building it
  // leaves the target as it was.
  stream_.Seek(0, TSeekOrigin::Beginning);
  stream_.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace qm
