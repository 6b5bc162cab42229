// The stream-store text files: every typed read of every key the text names, and every value read
// written back and read again unchanged (the escapes round trip).
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "foundation/StreamStore.h"
#include "platform/rtl/MemoryStream.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using qm::fuzz::Check;
using qm::fuzz::Shown;

// The sections and keys as the text spells them; the reader's own parsing decides what they hold.
std::vector<std::pair<std::string, std::string>> NamedKeys(std::string_view text) {
  // Splits at every CR and LF, so a CR LF pair yields an empty line between them, which holds no
  // '=' and is passed over. The header test comes first: "[a=b]" opens section "a=b" and gives no
  // key. A key ends at the first '=', so "x=y=z" names "x", and keys before any header fall in the
  // section "". A repeated key is listed again each time.
  std::vector<std::pair<std::string, std::string>> keys;
  std::string section;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = std::string(line.substr(1, line.size() - 2));
    } else if (const size_t equals = line.find('='); equals != std::string_view::npos) {
      keys.emplace_back(section, std::string(line.substr(0, equals)));
    }
  }
  // Even an input without one '=' then gets a round of reads, with an empty section and key.
  keys.emplace_back("", "");
  return keys;
}

// Only the store's own exception counts as an allowed answer to a read that does not fit the
// value; anything else leaves the target and ends the run.
template <class Read>
void Try(Read&& read) {
  try {
    read();
  } catch (const qm::EStoreException&) {
  }
}

// The integer reads may be refused, so each has a flag that is set only after its read returned.
// The other fields need none, since a key whose values were not all read is never kept.
struct TReadValues {
  std::string text;
  std::u16string wide;
  std::string binary;
  bool hasInteger = false, hasInt64 = false;
  int32_t integer = 0;
  int64_t int64 = 0;
  bool boolean = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qm::TMemoryStream stream(text);
  qm::TStreamStoreReader reader(stream);

  qm::TMemoryStream written;
  qm::TStreamStoreWriter writer(written);
  std::vector<std::pair<std::string, std::string>> keys;
  std::vector<TReadValues> values;
  for (const auto& named : NamedKeys(text)) {
    const std::string& section = named.first;
    const std::string& key = named.second;  // a plain reference: the lambdas below capture it
    reader.OpenSection(section);
    TReadValues read;
    // A key whose string read is refused is skipped whole. The wide, bool and binary reads below
    // stand outside any try, so once the string was read they must not raise.
    try {
      read.text = reader.ReadString(key);
    } catch (const qm::EStoreException&) {
      continue;
    }
    read.wide = reader.ReadWideString(key);
    read.boolean = reader.ReadBool(key);
    const int32_t dataSize = reader.GetDataSize(key);
    // A negative size would wrap in the cast below: -1 converted and increased by 1 gives an empty
    // buffer.
    Check(dataSize >= 0, "a data size", Shown(key));
    reader.GetDataType(key);
    read.binary.assign(static_cast<size_t>(dataSize) + 1, '\0');
    const int32_t copied = reader.ReadBinaryData(key, read.binary.data(), dataSize);
    Check(copied >= 0 && copied <= dataSize, "binary data within the buffer", Shown(key));
    // Drops the spare byte and whatever was not filled, so that the later comparison covers just
    // the bytes read.
    read.binary.resize(static_cast<size_t>(copied));
    Try([&] { read.integer = reader.ReadInteger(key), read.hasInteger = true; });
    Try([&] { read.int64 = reader.ReadInt64(key), read.hasInt64 = true; });
    // The results of these three are dropped: the reads only have to return or raise the store's
    // exception.
    Try([&] { reader.ReadFloat(key); });
    Try([&] { reader.ReadCurrency(key); });
    Try([&] { reader.ReadDateTime(key); });

    if (key.empty()) continue;  // a write with an empty key is ignored
    // Each value under a key of its own, in the section it came from.
    const std::string base = std::to_string(keys.size()) + ".";
    // The number in front, as in "0.text" and "0.wide" for the first kept key, keeps keys of the
    // same name from overwriting each other.
    writer.OpenSection(section);
    writer.WriteString(base + "text", read.text);
    writer.WriteWideString(base + "wide", read.wide);
    writer.WriteBinaryData(base + "binary", read.binary.data(), static_cast<int32_t>(read.binary.size()));
    writer.WriteBool(base + "bool", read.boolean);
    if (read.hasInteger) writer.WriteInteger(base + "integer", read.integer);
    if (read.hasInt64) writer.WriteInt64(base + "int64", read.int64);
    // Both lists grow together and only here, so index i means the same key in each, and the next
    // prefix is new. From here on the prefix stands in for the key's original name.
    keys.emplace_back(section, base);
    values.push_back(std::move(read));
  }
  writer.Commit();

  qm::TMemoryStream again(written.View());
  qm::TStreamStoreReader rereader(again);
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto& [section, base] = keys[i];
    const TReadValues& read = values[i];
    // Everything read here was written above, so a store exception, harmless in the first pass, is
    // now a failure.
    try {
      rereader.OpenSection(section);
      Check(rereader.ReadString(base + "text") == read.text, "a string round trips", Shown(read.text));
      Check(rereader.ReadWideString(base + "wide") == read.wide, "a wide string round trips", Shown(read.text));
      std::string binary(read.binary.size(), '\0');
      const int32_t copied =
          rereader.ReadBinaryData(base + "binary", binary.data(), static_cast<int32_t>(binary.size()));
      Check(static_cast<size_t>(copied) == binary.size() && binary == read.binary, "binary data round trips",
            Shown(read.binary));
      Check(rereader.ReadBool(base + "bool") == read.boolean, "a bool round trips");
      // Integers were written only if their first read succeeded, hence the same flags guard
      // reading them back.
      if (read.hasInteger) Check(rereader.ReadInteger(base + "integer") == read.integer, "an integer round trips");
      if (read.hasInt64) Check(rereader.ReadInt64(base + "int64") == read.int64, "an int64 round trips");
    } catch (const qm::EStoreException&) {
      qm::fuzz::Fail("a written value reads back", Shown(section) + " " + base + "\n" + Shown(written.View()));
    }
  }
  return 0;
}
