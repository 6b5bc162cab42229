// The editor of the cookies an emulated CGI run passes to its script: one row per cookie.
#pragma once

#include <cstdint>
#include <string>

#include "debug/cgi/CookieList.h"
#include "ide/runset/PropListFrame.h"

namespace qm {

class TCookieFrame : public TPropListFrame {
public:
  TCookieFrame(QWidget* parent, TCookieList& cookies);

protected:
  int32_t Count() const override { return cookies_.Count(); }
  std::string NameAt(int32_t index) const override { return cookies_.Keys(index); }
  int32_t IndexOfName(const std::string& name) const override { return cookies_.IndexOf(name); }
  int32_t AddEntry(const std::string& name) override { return cookies_.Add(name, ""); }
  void DeleteEntry(int32_t index) override { cookies_.Delete(index); }
  void ClearEntries() override { cookies_.Clear(); }
  void GetRow(int32_t index, TPropItem& item) const override;
  void StoreValue(int32_t index, const std::string& value) override;

private:
  TCookieList& cookies_;
};

}  // namespace qm
