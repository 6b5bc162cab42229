/*
 * Keeps cookies in the base store and joins them into one request text. LoadData and
 * ApplySetCookie bring entries in, the one from settings, the other from a response. GetCookieText
 * reads them back in index order.
 */
#include "debug/cgi/CookieList.h"

#include <exception>

#include "foundation/StoredCount.h"
#include "platform/rtl/NumberText.h"

namespace qm {

void TCookieList::SetValue(int32_t index, const std::string& value) {
  std::string& held = ValueAt(index);
  if (held == value) return;
  held = value;
  Changed();
}

std::string TCookieList::GetCookieText() const {
  std::string text;
  for (int32_t i = 0; i < Count(); ++i) {
    if (i > 0) text += ';';
    text += Keys(i);
    text += '=';
    text += Values(i);
  }
  return text;
}

void TCookieList::ApplySetCookie(std::string_view headerValue) {
  // Attributes after the first ';' are dropped: "id=7; path=/" stores id with the value 7.
  const std::string_view cookie = headerValue.substr(0, headerValue.find(';'));
  const size_t equals = cookie.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view name = cookie.substr(0, equals);
  // Only the first '=' separates, so "a=b=c" gives the name a and the value "b=c".
  const std::string_view value = cookie.substr(equals + 1);
  if (name.empty() || value.empty()) return;
  const int32_t index = IndexOf(name);
  if (index < 0) {
    Add(name, value);
  } else {
    SetValue(index, std::string(value));
    Changed();
  }
}

void TCookieList::LoadData(TStoreReader& reader) {
  // Bundles the notifications until EndUpdate, which a failed read reaches too because the catch
  // below swallows the error.
  BeginUpdate();
  try {
    const int32_t count = ReadStoredCount(reader, "Count");
    for (int32_t i = 0; i < count; ++i) {
      const std::string number = IntToText(i);
      const std::string name = reader.ReadString("Key" + number);
      const std::string value = reader.ReadString("Value" + number);
      if (!name.empty()) Add(name, value);
    }
  } catch (const std::exception&) {
    // A missing or unreadable key: keep what was read.
  }
  EndUpdate();
}

}  // namespace qm
