// One expression the debugger module evaluates for the IDE, with its display settings, the bytes
// it is sent as and the last result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "debug/WatchValue.h"
#include "foundation/CharCode.h"
#include "platform/rtl/Object.h"

namespace qm {

class TWatchList;

// How the user wants the value shown; the stored numbers.
enum class TWatchStyle : uint8_t { Default = 0, Hex = 1, Scalar = 2, Array = 3, Hash = 4, Binary = 5 };
inline constexpr int32_t kWatchStyleLast = 5;

// The style, except that the default style of an expression starting with "@" or "%" (after
// blanks) is an array or a hash.
TWatchStyle WatchKindOf(TWatchStyle style, std::u16string_view expression);
// The kind code the module evaluates an expression as: 1 array, 2 hash, 0 scalar.
int32_t WatchKindCode(TWatchStyle kind);

class TWatchData : public TObject {
public:
  explicit TWatchData(TWatchList& owner) : owner_(&owner) {}
  TWatchData(const TWatchData&) = delete;
  TWatchData& operator=(const TWatchData&) = delete;

  TWatchList& Owner() const { return *owner_; }
  const std::u16string& Expression() const { return expression_; }
  // ccUnknown: the code of the file being executed.
  TCharCode CharCode() const { return charCode_; }
  // ccUnknown: detected from the result.
  TCharCode ResultCharCode() const { return resultCharCode_; }
  TWatchStyle Style() const { return style_; }
  TWatchStyle Kind() const { return kind_; }
  int32_t KindCode() const { return WatchKindCode(kind_); }

  TWatchResultState State() const { return state_; }
  // The value's bytes as the module sent them: a scalar's text, or the length-prefixed items.
  const std::string& RawResult() const { return rawResult_; }
  // A scalar's text, decoded.
  const std::u16string& DisplayText() const { return displayText_; }
  // The decoded items of an array, or a hash's keys and values alternately.
  const std::vector<std::u16string>& ResultLines() const { return resultLines_; }
  // The last result differed from the one before.
  bool Changed() const { return changed_; }

  // The bytes sent to the module: the expression in CharCode, or in defaultCode when that is
  // ccUnknown. Made again only when the code to use differs from the last one.
  const std::string& ExpressionBytes(TCharCode defaultCode);
  bool ExpressionBytesValid() const { return bytesValid_; }
  TCharCode ExpressionBytesCode() const { return bytesCode_; }

  // A result of the module: state is that of the record's type (scalar, array, hash, undefined,
  // not available); a scalar's value still holds its reference-type field, a value not available
  // perl's reason, if any. True when it differs from the last result.
  bool SetResult(TWatchResultState state, std::string_view value);
  void ClearResult();

  virtual void BeginWait() {}
  virtual void ResultArrived() {}
  virtual bool WaitResult() { return true; }

protected:
  friend class TWatchList;
  void SetValues(std::u16string expression, TCharCode resultCharCode, TCharCode charCode, TWatchStyle style);
  void SetChanged(bool value) { changed_ = value; }
  void SetStateOnly(TWatchResultState state) { state_ = state; }

private:
  void DecodeDisplay();

  TWatchList* owner_;
  std::vector<std::u16string> resultLines_;
  std::u16string displayText_;
  TCharCode charCode_ = TCharCode::ccUnknown;
  std::u16string expression_;
  bool bytesValid_ = false;
  std::string bytes_;
  TCharCode bytesCode_ = TCharCode::ccUnknown;
  TCharCode resultCharCode_ = TCharCode::ccUnknown;
  TWatchStyle style_ = TWatchStyle::Default;
  TWatchStyle kind_ = TWatchStyle::Default;
  TWatchResultState state_ = TWatchResultState::None;
  std::string rawResult_;
  bool changed_ = false;
};

}  // namespace qm
