/*
 * Converts a variant to a flat byte string and back. The string starts with a four-byte type code,
 * and the payload after it has a form that depends on the type: fixed-width binary, raw text or a
 * number in decimal text. The two switches mirror each other, so a change to the form of a type
 * must be made in both. No length is stored: text payloads run to the end of the input, so one
 * byte string holds one value.
 */
#include "foundation/Variant.h"

#include <cstring>

#include "platform/rtl/NumberText.h"

namespace qm {

namespace {

// Callers name T explicitly, because it alone fixes how many bytes are stored.
template <class T>
void Append(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));  // the platform is little-endian, as the stored form
  out.append(bytes, sizeof(T));
}

// Does not check the length; the caller must have made sure that sizeof(T) bytes are there.
// Copying with memcpy also allows a payload that is not aligned for T.
template <class T>
T Take(std::string_view payload) {
  T value;
  std::memcpy(&value, payload.data(), sizeof(T));
  return value;
}

}  // namespace

// Wide and byte text live in separate members, so the type given to Make must match the member
// filled here and in String.
TVariant TVariant::OleStr(std::u16string value) {
  TVariant v = Make(varOleStr);
  v.wide_ = std::move(value);
  return v;
}

TVariant TVariant::String(std::string value) {
  TVariant v = Make(varString);
  v.text_ = std::move(value);
  return v;
}

std::string EncodeStoredVariant(const TVariant& value) {
  std::string out;
  Append<uint32_t>(out, value.Type());
  switch (value.Type()) {
    case TVariant::varEmpty:
    case TVariant::varNull: break;
    case TVariant::varSmallint: Append<int16_t>(out, static_cast<int16_t>(value.IntegerValue())); break;
    case TVariant::varInteger: Append<int32_t>(out, static_cast<int32_t>(value.IntegerValue())); break;
    // All three take eight bytes, so a Single of 1.5 is stored in 4 + 8 = 12 bytes. Widening a
    // float to double is exact, and the decoder narrows it back.
    case TVariant::varSingle:
    case TVariant::varDouble:
    case TVariant::varDate: Append<double>(out, value.RealValue()); break;
    // The integer is stored as it is, without passing through floating point, so no digit is lost.
    case TVariant::varCurrency: Append<int64_t>(out, value.IntegerValue()); break;
    // Two bytes per UTF-16 unit, without a terminator.
    case TVariant::varOleStr: out.append(reinterpret_cast<const char*>(value.WideValue().data()), value.WideValue().size() * 2); break;
    case TVariant::varBoolean:
    case TVariant::varByte: out.push_back(static_cast<char>(value.IntegerValue())); break;
    case TVariant::varString: out += value.TextValue(); break;
    // An Int64 of -5 becomes the type code followed by the two characters "-5".
    default: out += IntToText(value.IntegerValue()); break;  // the other integral types as text
  }
  return out;
}

// Assigns value only on success, so it is unchanged when the result is false.
bool DecodeStoredVariant(std::string_view bytes, TVariant& value) {
  if (bytes.size() < 4) return false;
  // Only the low 12 bits select the type: a stored code of 0x2003 is handled as 3.
  const auto type = static_cast<uint16_t>(Take<uint32_t>(bytes) & 0xFFF);
  const std::string_view payload = bytes.substr(4);
  // Checks for a minimum only, so bytes after a fixed-width payload are ignored.
  auto needs = [&](size_t size) { return payload.size() >= size; };
  switch (type) {
    case TVariant::varEmpty: value = TVariant(); return true;
    case TVariant::varNull: value = TVariant::Null(); return true;
    case TVariant::varSmallint:
      if (!needs(2)) return false;
      value = TVariant::SmallInt(Take<int16_t>(payload));
      return true;
    case TVariant::varInteger:
      if (!needs(4)) return false;
      value = TVariant::Integer(Take<int32_t>(payload));
      return true;
    case TVariant::varSingle:
    case TVariant::varDouble:
    case TVariant::varDate: {
      if (!needs(8)) return false;
      const double real = Take<double>(payload);
      value = type == TVariant::varSingle ? TVariant::Single(static_cast<float>(real))
              : type == TVariant::varDouble ? TVariant::Double(real) : TVariant::Date(TDateTime{real});
      return true;
    }
    case TVariant::varCurrency:
      if (!needs(8)) return false;
      value = TVariant::Currency(TCurrency{Take<int64_t>(payload)});
      return true;
    case TVariant::varOleStr: {
      // The division drops an odd last byte: 5 bytes give 2 units. The copy length comes from the
      // resulting text, so it stays within the payload.
      std::u16string text(payload.size() / 2, u'\0');
      std::memcpy(text.data(), payload.data(), text.size() * 2);
      value = TVariant::OleStr(std::move(text));
      return true;
    }
    case TVariant::varBoolean:
    case TVariant::varByte:
      if (!needs(1)) return false;
      // Any byte other than zero reads as true.
      value = type == TVariant::varBoolean ? TVariant::Boolean(payload[0] != 0)
                                           : TVariant::Byte(static_cast<uint8_t>(payload[0]));
      return true;
    case TVariant::varShortInt:
    case TVariant::varWord:
    case TVariant::varLongWord:
    case TVariant::varInt64: {
      int64_t number = 0;
      // These types were written as text, so no width is checked; a payload that does not parse as
      // a number fails the decoding.
      if (!TextToInt64(payload, number)) return false;
      value = type == TVariant::varShortInt ? TVariant::ShortInt(static_cast<int8_t>(number))
              : type == TVariant::varWord   ? TVariant::Word(static_cast<uint16_t>(number))
              : type == TVariant::varLongWord ? TVariant::LongWord(static_cast<uint32_t>(number))
                                              : TVariant::Int64(number);
      return true;
    }
    // The payload is kept byte for byte, but the result has type varString, so encoding it again
    // stores that type instead of an unknown one.
    default:  // varString and any other type: the value as text
      value = TVariant::String(std::string(payload));
      return true;
  }
}

}  // namespace qm
