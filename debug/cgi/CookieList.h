// The cookies an emulated CGI run passes to its script as HTTP_COOKIE, kept as a settings store
// and updated from the "Set-Cookie" header of a response.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "debug/cgi/NameValueStore.h"

namespace qm {

class TCookieList : public TNameValueStore {
public:
  TCookieList() { SetName("Cookie"); }

  // Tells the listeners only when the value differs.
  void SetValue(int32_t index, const std::string& value);
  // "a=1;b=2": every cookie in name order, no blank, no escaping; empty without cookies.
  std::string GetCookieText() const;
  // Takes the "name=value" before the first ';' of a "Set-Cookie" value as it is. A shape
  // without a name or without a value changes nothing, so a cookie is never deleted here.
  void ApplySetCookie(std::string_view headerValue);

protected:
  // Merges the stored cookies into those held: a stored name wins, an empty one is skipped.
  // A missing key ends the reading with what was read before it.
  void LoadData(TStoreReader& reader) override;
};

}  // namespace qm
