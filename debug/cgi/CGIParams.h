// The CGI parameters an emulated run sends to its script, kept as a settings store, and the
// request data they make: a GET's query string or a POST's body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/CustomHashList.h"
#include "foundation/NotifyStore.h"

namespace qm {

class TCGIParams;

// Single-line and multi-line values differ only in how they are edited; a file parameter's value
// is a file name and the file's content is sent.
enum class TCGIParamStyle : uint8_t { psSingleLine = 0, psMultiLine = 1, psFile = 2 };

class TCGIParamItem {
public:
  explicit TCGIParamItem(TCGIParams& owner) : owner_(owner) {}
  // Deleted so an item never leaves the list that owns it.
  TCGIParamItem(const TCGIParamItem&) = delete;
  TCGIParamItem& operator=(const TCGIParamItem&) = delete;

  TCGIParams& Owner() const { return owner_; }
  const std::string& Value() const { return value_; }
  // A different value or style tells the owner's listeners; the same one does nothing.
  void SetValue(const std::string& value);
  TCGIParamStyle Style() const { return style_; }
  void SetStyle(TCGIParamStyle style);

private:
  TCGIParams& owner_;
  std::string value_;
  TCGIParamStyle style_ = TCGIParamStyle::psSingleLine;
};

// Receives the request data in pieces of at most kRequestDataBlockSize bytes, in order.
using TRequestDataWrite = std::function<void(const char* buffer, size_t size)>;
// Gives the bytes the script receives for a text typed here.
using TRequestTextEncode = std::function<std::string(std::string_view text)>;
inline constexpr size_t kRequestDataBlockSize = 4096;

class TCGIParams : public TCustomNotifyStore {
public:
  TCGIParams();
  ~TCGIParams() override;

  // In the order of their names, byte by byte; the request data follows it.
  int32_t Count() const { return map_.GetCount(); }
  const std::string& Keys(int32_t index) const { return map_.GetKey(index); }
  TCGIParamItem& Items(int32_t index) const;
  int32_t IndexOf(std::string_view name) const { return map_.IndexOf(name); }
  // A new empty single-line parameter; one of the same name is replaced. Returns its index.
  int32_t AddParam(std::string_view name);
  void Delete(int32_t index);
  // Tells the listeners only when something was there.
  void Clear();

  // Copied from the run settings before each run, never saved with the parameters.
  std::string Combinater = "=";
  std::string Separater = "&";
  // Names and values (a file's content too) percent-encoded; the two joiners never.
  bool Encoded = false;

  // The request data of all parameters. A file parameter whose file cannot be opened, is not a
  // regular file or is larger than 64 MiB raises EFOpenError or EReadError naming the file, and
  // nothing is delivered. encode, when given,
  // turns the names, the typed values and the joiners into the script's code before any
  // percent-encoding; a file's content goes as its bytes.
  std::string GetRequestData(const TRequestTextEncode& encode = {}) const;
  // The same through write; a raised error may leave a part written.
  void WriteRequestData(const TRequestDataWrite& write, const TRequestTextEncode& encode = {}) const;

protected:
  // A missing "Key"/"Style"/"Value" ends the reading with what was read before it, so that
  // the stores loaded after this one still load.
  void LoadData(TStoreReader& reader) override;
  void SaveData(TStoreWriter& writer) override;

private:
  THashList map_;
};

}  // namespace qm
