/*
 * Ties the cookie list to the generic property list: the base class fills a row and this class
 * adds the cookie's value, while an edited value goes to the list and then to the value history.
 */
#include "ide/runset/CookieFrame.h"

#include "foundation/LineHistory.h"
#include "ide/GlobalHistory.h"

namespace qm {

namespace {

const TPropListFrameTexts kCookieTexts{"CookieAdd", "Cookieの追加(&A)", "CookieDel",
                                 "Cookieの削除(&D)", "CookieDelAll", "すべてのCookieを削除(&C)"};

}  // namespace

TCookieFrame::TCookieFrame(QWidget* parent, TCookieList& cookies)
    : TPropListFrame(parent, cookies, CookieNameHistory.get(), CookieValueHistory.get(), kCookieTexts), cookies_(cookies) {
  setObjectName("CookieFrame");
  FinishCreation();
}

void TCookieFrame::GetRow(int32_t index, TPropItem& item) const {
  TPropListFrame::GetRow(index, item);
  item.Value = cookies_.Values(index);
}

void TCookieFrame::StoreValue(int32_t index, const std::string& value) {
  cookies_.SetValue(index, value);
  // The history is optional, so it is tested before each use.
  if (ValueHistory()) ValueHistory()->Add(value);
}

}  // namespace qm
