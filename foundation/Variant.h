// The variant value of a store property and its stored form: a 32-bit type code followed by
// the payload.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace qm {

class TVariant {
public:
  // The class library's type codes, which the stored form keeps.
  enum TVarType : uint16_t {
    varEmpty = 0, varNull = 1, varSmallint = 2, varInteger = 3, varSingle = 4, varDouble = 5,
    varCurrency = 6, varDate = 7, varOleStr = 8, varBoolean = 11, varShortInt = 16, varByte = 17,
    varWord = 18, varLongWord = 19, varInt64 = 20, varString = 0x100,
  };

  TVariant() = default;
  static TVariant Null() { return Make(varNull); }
  static TVariant SmallInt(int16_t value) { return Integral(varSmallint, value); }
  static TVariant Integer(int32_t value) { return Integral(varInteger, value); }
  static TVariant ShortInt(int8_t value) { return Integral(varShortInt, value); }
  static TVariant Byte(uint8_t value) { return Integral(varByte, value); }
  static TVariant Word(uint16_t value) { return Integral(varWord, value); }
  static TVariant LongWord(uint32_t value) { return Integral(varLongWord, value); }
  static TVariant Int64(int64_t value) { return Integral(varInt64, value); }
  static TVariant Boolean(bool value) { return Integral(varBoolean, value ? 1 : 0); }
  static TVariant Single(float value) { return Real(varSingle, value); }
  static TVariant Double(double value) { return Real(varDouble, value); }
  static TVariant Date(TDateTime value) { return Real(varDate, value.value); }
  static TVariant Currency(TCurrency value) { return Integral(varCurrency, value.scaled); }
  static TVariant OleStr(std::u16string value);
  static TVariant String(std::string value);

  TVarType Type() const { return type_; }
  // The integral types, Boolean (0 or 1) and currency (scaled by 10,000).
  int64_t IntegerValue() const { return integer_; }
  // Single, double and date.
  double RealValue() const { return real_; }
  const std::u16string& WideValue() const { return wide_; }
  const std::string& TextValue() const { return text_; }

  friend bool operator==(const TVariant&, const TVariant&) = default;

private:
  static TVariant Make(TVarType type) {
    TVariant v;
    v.type_ = type;
    return v;
  }
  static TVariant Integral(TVarType type, int64_t value) {
    TVariant v = Make(type);
    v.integer_ = value;
    return v;
  }
  static TVariant Real(TVarType type, double value) {
    TVariant v = Make(type);
    v.real_ = value;
    return v;
  }

  TVarType type_ = varEmpty;
  int64_t integer_ = 0;
  double real_ = 0.0;
  std::u16string wide_;
  std::string text_;
};

std::string EncodeStoredVariant(const TVariant& value);
// False, leaving value alone, when the bytes are too few for their type or do not convert.
bool DecodeStoredVariant(std::string_view bytes, TVariant& value);

}  // namespace qm
