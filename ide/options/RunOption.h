// The run settings: where a script's standard input comes from and where its output goes, the
// form of an emulated CGI request, and the character codes of the debugger, input and output.
// Every load starts from the defaults, except for the two environment switches, which keep
// their current value when the store holds none.
#pragma once

#include <string>

#include "foundation/CharCode.h"
#include "foundation/NotifyStore.h"
#include "ide/options/CGIMethodType.h"
#include "ide/options/RunStyle.h"

namespace qm {

class TRunOption : public TCustomNotifyStore {
public:
  TRunOption();

  // Standard output is kept until the next break or the end of the output.
  bool CacheOutput() const { return cacheOutput_; }
  void SetCacheOutput(bool value) { SetAndNotify(cacheOutput_, value); }
  // The script's environment is emptied before the set-up.
  bool ClearPerlEnv() const { return clearPerlEnv_; }
  void SetClearPerlEnv(bool value) { SetAndNotify(clearPerlEnv_, value); }
  // Joins a CGI parameter's name and value.
  const std::string& Combinater() const { return combinater_; }
  void SetCombinater(const std::string& value) { SetAndNotify(combinater_, value); }
  // Runs in a terminal window of its own, without redirection.
  bool Console() const { return console_; }
  void SetConsole(bool value) { SetAndNotify(console_, value); }
  // CGI parameters are percent-encoded.
  bool Encoded() const { return encoded_; }
  void SetEncoded(bool value) { SetAndNotify(encoded_, value); }
  // The environment variable list is sent when a session starts.
  bool InitEnv() const { return initEnv_; }
  void SetInitEnv(bool value) { SetAndNotify(initEnv_, value); }
  TInStyle InStyle() const { return inStyle_; }
  void SetInStyle(TInStyle value) { SetAndNotify(inStyle_, value); }
  const std::string& InFileName() const { return inFileName_; }
  void SetInFileName(const std::string& value) { SetAndNotify(inFileName_, value); }
  TCGIMethodType MethodType() const { return methodType_; }
  void SetMethodType(TCGIMethodType value) { SetAndNotify(methodType_, value); }
  const std::string& OutFileName() const { return outFileName_; }
  void SetOutFileName(const std::string& value) { SetAndNotify(outFileName_, value); }
  TOutStyle OutStyle() const { return outStyle_; }
  void SetOutStyle(TOutStyle value) { SetAndNotify(outStyle_, value); }
  // Separates CGI parameters.
  const std::string& Separater() const { return separater_; }
  void SetSeparater(const std::string& value) { SetAndNotify(separater_, value); }
  // Cookies are taken from a CGI response.
  bool UpdateCookie() const { return updateCookie_; }
  void SetUpdateCookie(bool value) { SetAndNotify(updateCookie_, value); }
  // The cookie list is sent as "HTTP_COOKIE".
  bool UseCookie() const { return useCookie_; }
  void SetUseCookie(bool value) { SetAndNotify(useCookie_, value); }
  TCharCode DebugCharCode() const { return debugCharCode_; }
  void SetDebugCharCode(TCharCode value) { SetAndNotify(debugCharCode_, value); }
  TCharCode InCharCode() const { return inCharCode_; }
  void SetInCharCode(TCharCode value) { SetAndNotify(inCharCode_, value); }
  TCharCode OutCharCode() const { return outCharCode_; }
  void SetOutCharCode(TCharCode value) { SetAndNotify(outCharCode_, value); }

protected:
  const TStoreProperties& PublishedProperties() const override;

private:
  template <class T>
  void SetAndNotify(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  bool cacheOutput_;
  bool clearPerlEnv_;
  std::string combinater_;
  bool console_;
  bool encoded_;
  bool initEnv_;
  TInStyle inStyle_;
  std::string inFileName_;
  TCGIMethodType methodType_;
  std::string outFileName_;
  TOutStyle outStyle_;
  std::string separater_;
  bool updateCookie_;
  bool useCookie_;
  TCharCode debugCharCode_;
  TCharCode inCharCode_;
  TCharCode outCharCode_;
};

}  // namespace qm
