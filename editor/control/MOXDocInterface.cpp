// The document interface: forwarding to the kernel's document, and the stored text.
#include "editor/control/MOXDocInterface.h"
#include "editor/document/StreamProcs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/control/EditRecords.h"
#include "editor/control/PropertyStream.h"
#include "editor/document/WorkStream.h"

namespace qm {

// The stored units are the document's own, byte for byte.
static_assert(std::endian::native == std::endian::little, "the stored text is UTF-16LE");

namespace {

// The count stands ahead of the text in both stored forms; each unit after it takes two bytes.
constexpr int64_t kCharCountBytes = 4;

// The unread part of a property's bytes.
struct TByteSource {
  // A view, not a copy: the property's bytes must outlive the source.
  std::string_view Left;
  // Hands out at most what is left and advances past it, so the last piece may be short and a
  // further call returns 0.
  static int32_t Read(void* data, void* buffer, int32_t count) {
    auto& self = *static_cast<TByteSource*>(data);
    const size_t bytes = std::min(static_cast<size_t>(count), self.Left.size());
    std::memcpy(buffer, self.Left.data(), bytes);
    self.Left.remove_prefix(bytes);
    return static_cast<int32_t>(bytes);
  }
};

// The count comes from outside: it must be a count and its units must be there.
void CheckStoredCount(int32_t count, int64_t bytesLeft) {
  // Widened before doubling, as a large count times two would overflow 32 bits. Spare bytes are
  // accepted, since the stream may go on after the text.
  if (count < 0 || int64_t{count} * 2 > bytesLeft)
    throw EReadError::Fmt("%s: %d characters do not fit in %lld bytes", TMOXDocInterface::kPropertyName, count,
                          static_cast<long long>(bytesLeft));
}

// The limit leaves room for the count: 1073741821 characters take 2147483642 bytes, and 4 more
// still fit a signed 32-bit length.
int32_t StoredCount(int64_t chars) {
  if (chars > TMOXDocInterface::kMaxStoredChars)
    throw EWriteError::Fmt("%s: %lld characters are too many to store", TMOXDocInterface::kPropertyName,
                           static_cast<long long>(chars));
  return static_cast<int32_t>(chars);
}

}  // namespace

int32_t TMOXDocInterface::GetLineLength(int32_t index) const {
  // Raises for a bad index before the record is dereferenced below.
  Document().CheckLinePosition({index, 0});
  return Document().GetLineRecord(index)->Length;
}

void TMOXDocInterface::GetAllText(TWriteProc writeProc, void* data) const {
  TMOXDocument& document = Document();
  document.ReadText({0, 0}, document.EndPosition(), writeProc, data);
}

bool TMOXDocInterface::MovePosition(TLinePosition pos, int32_t count, TLinePosition& newPos) const {
  const int32_t moved = Document().MovePosition(pos, count, newPos);
  // The document reports the distance without a sign, so it is compared with the magnitude of
  // count; 64 bits because INT32_MIN has no positive 32-bit counterpart.
  return int64_t{moved} == (count < 0 ? -int64_t{count} : int64_t{count});
}

void TMOXDocInterface::WriteData(TStream& stream) const {
  std::byte count[kCharCountBytes];
  // StoredCount raises here, before the first byte reaches the stream.
  StoreLittle32(StoredCount(GetCharCount()), count);
  stream.WriteBuffer(count, kCharCountBytes);
  GetAllText(&WriteToStream, &stream);
}

void TMOXDocInterface::WriteProperties(TStream& stream) const {
  TPropertyWriter writer(stream);
  // An empty document yields a list with its end mark alone, which ReadProperties accepts as
  // nothing to insert.
  if (GetCharCount() > 0) {
    const int32_t count = StoredCount(GetCharCount());
    // Count and text share one buffer: 5 characters make 4 + 10 = 14 bytes.
    std::string bytes(static_cast<size_t>(kCharCountBytes + int64_t{count} * 2), '\0');
    StoreLittle32(count, reinterpret_cast<std::byte*>(bytes.data()));
    const int64_t copied = Document().GetText({0, 0}, Document().EndPosition(),
                                              reinterpret_cast<char16_t*>(bytes.data() + kCharCountBytes), count);
    // A short copy would leave zero units at the end that the count declares as text.
    if (copied != count)
      throw EWriteError::Fmt("%s: %lld of %d characters could be read", kPropertyName, static_cast<long long>(copied),
                             count);
    writer.WriteBinary(kPropertyName, bytes);
  }
  writer.WriteEnd();
}

void TMOXDocInterface::ReadData(TStream& stream) {
  std::byte head[kCharCountBytes];
  const int64_t got = stream.Read(head, kCharCountBytes);
  if (got != kCharCountBytes)
    throw EReadError::Fmt("%s: %lld bytes hold no character count", kPropertyName, static_cast<long long>(got));
  const int32_t count = LoadLittle32(head);
  // The count has been read by now, so the difference is what remains for the text. The stream
  // must be able to tell its size and position.
  CheckStoredCount(count, stream.GetSize() - stream.GetPosition());
  InsertStored(count, &ReadFromStream, &stream);
}

void TMOXDocInterface::ReadProperties(TStream& stream) {
  const std::vector<TStreamedProperty> entries = ReadPropertyList(stream);
  const TStreamedProperty* stored = nullptr;
  for (const TStreamedProperty& entry : entries) {
    // Refuses a foreign name, another kind and a second copy alike. The whole list is checked
    // before the document is touched.
    if (entry.Name != kPropertyName || entry.Kind != TPropertyKind::Binary || stored)
      throw EReadError::Fmt("%s: no place for the stored property %s", kPropertyName, entry.Name.c_str());
    stored = &entry;
  }
  if (!stored) return;
  const std::string_view bytes = stored->Bytes;
  if (static_cast<int64_t>(bytes.size()) < kCharCountBytes)
    throw EReadError::Fmt("%s: %zu bytes hold no character count", kPropertyName, bytes.size());
  const int32_t count = LoadLittle32(reinterpret_cast<const std::byte*>(bytes.data()));
  const int64_t textBytes = static_cast<int64_t>(bytes.size()) - kCharCountBytes;
  // Bytes beyond the count would be text that is silently dropped.
  if (count < 0 || int64_t{count} * 2 != textBytes)
    throw EReadError::Fmt("%s: %d characters disagree with %lld bytes", kPropertyName, count,
                          static_cast<long long>(textBytes));
  // Views bytes held by entries, which lives until the insertion has returned.
  TByteSource source{bytes.substr(kCharCountBytes)};
  InsertStored(count, &TByteSource::Read, &source);
}

void TMOXDocInterface::InsertStored(int32_t count, TReadProc readProc, void* data) {
  // Nothing to insert, so the document is not called at all.
  if (count == 0) return;
  TLinePosition end;
  // Goes in front of whatever text is there; the document is not cleared first.
  Document().InsertText({0, 0}, end, count, readProc, data);
}

void TMOXDocInterface::AssignTo(TMOXDocInterface& dest) const {
  TWorkStream copy;
  // Copied out before the target is cleared, because dest may be this very interface or share its
  // document.
  GetAllText(&WriteToStream, &copy);
  TMOXDocument& target = dest.Document();
  target.Clear();
  // Writing left the position at the end; without the rewind the insertion would find nothing to
  // read.
  copy.Seek(0, TSeekOrigin::Beginning);
  TLinePosition end;
  // The stream's size is in bytes, while the insertion counts two-byte units.
  target.InsertText({0, 0}, end, copy.GetSize() / 2, &ReadFromStream, &copy);
}

}  // namespace qm
