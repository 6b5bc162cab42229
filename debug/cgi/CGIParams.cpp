/*
 * Stores named CGI parameters and turns them into the request data for a script. WriteRequestData
 * walks the parameters in index order, converts typed text, percent-encodes it when asked, and
 * passes the pieces through a staging buffer to the receiver; GetRequestData is the same path with
 * a string as receiver. File parameters are read during that walk, so their errors surface there.
 * Items hold a reference to their list and report edits through it, and loading wraps its many
 * changes in one update.
 */
#include "debug/cgi/CGIParams.h"

#include <cstdint>
#include <cstring>
#include <exception>

#include "debug/cgi/PercentEncoding.h"
#include "debug/cgi/SystemErrorText.h"
#include "foundation/StoredCount.h"
#include "platform/os/RegularFileRead.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/NumberText.h"
#include "resources/CGITexts.h"

namespace qm {
namespace {

// Gathers pieces into whole blocks so that the receiver sees few, large writes.
class TStagingWriter {
public:
  // Keeps a reference, so the callback must outlive the writer.
  explicit TStagingWriter(const TRequestDataWrite& write) : write_(write) {}

  // With 4000 bytes staged, a 5000-byte piece first fills the remaining 96 and flushes a block,
  // then writes 4096 directly from the piece and stages the last 808. A piece that exactly fills
  // the buffer stays there until the next Put or Finish.
  void Put(std::string_view piece) {
    const size_t room = kRequestDataBlockSize - used_;
    if (piece.size() <= room) {
      std::memcpy(buffer_ + used_, piece.data(), piece.size());
      used_ += piece.size();
      return;
    }
    std::memcpy(buffer_ + used_, piece.data(), room);
    write_(buffer_, kRequestDataBlockSize);
    piece.remove_prefix(room);
    while (piece.size() >= kRequestDataBlockSize) {
      write_(piece.data(), kRequestDataBlockSize);
      piece.remove_prefix(kRequestDataBlockSize);
    }
    std::memcpy(buffer_, piece.data(), piece.size());
    used_ = piece.size();
  }

  // Without this last call the staged tail would be lost, as there is no destructor to flush it.
  void Finish() {
    if (used_ > 0) write_(buffer_, used_);
    used_ = 0;
  }

private:
  const TRequestDataWrite& write_;
  char buffer_[kRequestDataBlockSize];
  size_t used_ = 0;
};

// A file parameter's file is read on the GUI thread: a FIFO or a device must not hold it, and a
// huge file must not take the memory the request data is built in.
constexpr uint64_t kMaxParamFileSize = 64 * 1024 * 1024;

std::string ReadParamFile(const std::string& fileName) {
  std::string content;
  int error = 0;
  switch (ReadRegularFile(fileName, kMaxParamFileSize, content, error)) {
    case TRegularFileRead::rfOk: return content;
    case TRegularFileRead::rfCannotOpen: throw EFOpenError::Fmt(kTextParamFileCannotOpen, fileName, SystemErrorText(error));
    case TRegularFileRead::rfNotRegular: throw EReadError::Fmt(kTextParamFileNotRegular, fileName);
    case TRegularFileRead::rfTooLarge: throw EReadError::Fmt(kTextParamFileTooLarge, fileName);
    case TRegularFileRead::rfReadFailed: break;
  }
  throw EReadError::Fmt(kTextParamFileCannotRead, fileName, SystemErrorText(error));
}

}  // namespace

void TCGIParamItem::SetValue(const std::string& value) {
  if (value_ == value) return;
  value_ = value;
  owner_.Changed();
}

void TCGIParamItem::SetStyle(TCGIParamStyle style) {
  if (style_ == style) return;
  style_ = style;
  owner_.Changed();
}

TCGIParams::TCGIParams() {
  SetName("CGI Params");
  // The map stores untyped pointers, so this callback is what frees an item when the map drops it.
  map_.OnDelete = [](TObject*, void* data) { delete static_cast<TCGIParamItem*>(data); };
}

TCGIParams::~TCGIParams() = default;

TCGIParamItem& TCGIParams::Items(int32_t index) const { return *static_cast<TCGIParamItem*>(map_.GetData(index)); }

int32_t TCGIParams::AddParam(std::string_view name) {
  const int32_t index = map_.Add(name, new TCGIParamItem(*this));
  Changed();
  return index;
}

void TCGIParams::Delete(int32_t index) {
  map_.Delete(index);
  Changed();
}

void TCGIParams::Clear() {
  if (Count() == 0) return;
  map_.Clear();
  Changed();
}

// Parameters a and b with values 1 and 2 and the default joiners give "a=1&b=2". Without
// parameters write is not called at all.
void TCGIParams::WriteRequestData(const TRequestDataWrite& write, const TRequestTextEncode& encode) const {
  if (Count() == 0) return;
  TStagingWriter out(write);
  const auto typed = [&](const std::string& text) { return encode ? encode(text) : text; };
  const std::string separater = typed(Separater);
  const std::string combinater = typed(Combinater);
  std::string encoded;
  const auto put = [&](std::string_view text) {
    if (!Encoded) return out.Put(text);
    // One string is reused for each encoded piece; Put has copied or written its bytes before the
    // next clear.
    encoded.clear();
    AppendPercentEncoded(encoded, text);
    out.Put(encoded);
  };
  for (int32_t i = 0; i < Count(); ++i) {
    if (i > 0) out.Put(separater);
    put(typed(Keys(i)));
    out.Put(combinater);
    const TCGIParamItem& item = Items(i);
    if (item.Style() == TCGIParamStyle::psFile)
      put(ReadParamFile(item.Value()));
    else
      put(typed(item.Value()));
  }
  out.Finish();
}

std::string TCGIParams::GetRequestData(const TRequestTextEncode& encode) const {
  std::string data;
  // A raised error unwinds past the return, so the caller gets no partial string.
  WriteRequestData([&data](const char* buffer, size_t size) { data.append(buffer, size); }, encode);
  return data;
}

void TCGIParams::LoadData(TStoreReader& reader) {
  BeginUpdate();
  try {
    Clear();
    const int32_t count = ReadStoredCount(reader, "Count");
    for (int32_t i = 0; i < count; ++i) {
      const std::string number = IntToText(i);
      const std::string name = reader.ReadString("Key" + number);
      // The first of two equal names wins, because AddParam would replace it. Skipping before the
      // style and value are read also means a duplicate lacking them does not end the loading.
      if (IndexOf(name) >= 0) continue;
      const int32_t style = reader.ReadInteger("Style" + number);
      // Style and value are both read before AddParam, so a missing key leaves no half-filled
      // parameter behind.
      const std::string value = reader.ReadString("Value" + number);
      TCGIParamItem& item = Items(AddParam(name));
      // A style from a newer or damaged file reads as a single line.
      item.SetStyle(style >= 0 && style <= static_cast<int32_t>(TCGIParamStyle::psFile)
                        ? static_cast<TCGIParamStyle>(style)
                        : TCGIParamStyle::psSingleLine);
      item.SetValue(value);
    }
  } catch (const std::exception&) {
    // A missing or unreadable key: keep what was read.
  }
  // Reached after a caught read error too, so the update opened above is closed.
  EndUpdate();
}

// Two parameters give Key0, Style0, Value0, Key1, Style1, Value1 and a Count of 2, the names
// LoadData asks for.
void TCGIParams::SaveData(TStoreWriter& writer) {
  for (int32_t i = 0; i < Count(); ++i) {
    const std::string number = IntToText(i);
    writer.WriteString("Key" + number, Keys(i));
    writer.WriteInteger("Style" + number, static_cast<int32_t>(Items(i).Style()));
    writer.WriteString("Value" + number, Items(i).Value());
  }
  writer.WriteInteger("Count", Count());
}

}  // namespace qm
