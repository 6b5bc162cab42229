/*
 * Gives the run settings their starting values and lists them under the names the store uses. The
 * constructor and the property list draw on the same constants, so a new object and a load from an
 * empty store agree. The two environment switches are listed without a default, so only the
 * constructor gives them a starting value.
 */
#include "ide/options/RunOption.h"

#include "ide/options/DefaultingProperty.h"

namespace qm {

namespace {

constexpr bool kCacheOutput = false;
constexpr const char* kCombinater = "=";
constexpr bool kConsole = false;
constexpr bool kEncoded = true;
constexpr TInStyle kInStyle = TInStyle::isText;
constexpr TCGIMethodType kMethodType = TCGIMethodType::mtGet;
constexpr TOutStyle kOutStyle = TOutStyle::osText;
constexpr const char* kSeparater = "&";
constexpr bool kUpdateCookie = true;
constexpr bool kUseCookie = true;
constexpr TCharCode kCharCode = TCharCode::ccSJIS;

}  // namespace

// The two file names are not in the list because a std::string starts empty, which is also the
// default they are published with.
TRunOption::TRunOption()
    : cacheOutput_(kCacheOutput),
      clearPerlEnv_(false),
      combinater_(kCombinater),
      console_(kConsole),
      encoded_(kEncoded),
      initEnv_(false),
      inStyle_(kInStyle),
      methodType_(kMethodType),
      outStyle_(kOutStyle),
      separater_(kSeparater),
      updateCookie_(kUpdateCookie),
      useCookie_(kUseCookie),
      debugCharCode_(kCharCode),
      inCharCode_(kCharCode),
      outCharCode_(kCharCode) {
  SetName("Run Option");
}

const TStoreProperties& TRunOption::PublishedProperties() const {
  using R = TRunOption;
  // Built at the first call and shared by all instances, which works because the entries are given
  // member pointers and no object. The text defaults are wrapped in std::string to match what the
  // getters return.
  static const TStoreProperties properties{
      PublishedWithDefault("CacheOutput", &R::CacheOutput, &R::SetCacheOutput, kCacheOutput),
      Published("ClearPerlEnv", &R::ClearPerlEnv, &R::SetClearPerlEnv),
      PublishedWithDefault("Combinater", &R::Combinater, &R::SetCombinater, std::string(kCombinater)),
      PublishedWithDefault("Console", &R::Console, &R::SetConsole, kConsole),
      PublishedWithDefault("Encoded", &R::Encoded, &R::SetEncoded, kEncoded),
      Published("InitEnv", &R::InitEnv, &R::SetInitEnv),
      PublishedWithDefault("InStyle", &R::InStyle, &R::SetInStyle, kInStyle),
      PublishedWithDefault("InFileName", &R::InFileName, &R::SetInFileName, std::string()),
      PublishedWithDefault("MethodType", &R::MethodType, &R::SetMethodType, kMethodType),
      PublishedWithDefault("OutFileName", &R::OutFileName, &R::SetOutFileName, std::string()),
      PublishedWithDefault("OutStyle", &R::OutStyle, &R::SetOutStyle, kOutStyle),
      PublishedWithDefault("Separater", &R::Separater, &R::SetSeparater, std::string(kSeparater)),
      PublishedWithDefault("UpdateCookie", &R::UpdateCookie, &R::SetUpdateCookie, kUpdateCookie),
      PublishedWithDefault("UseCookie", &R::UseCookie, &R::SetUseCookie, kUseCookie),
      PublishedWithDefault("DebugCharCode", &R::DebugCharCode, &R::SetDebugCharCode, kCharCode),
      PublishedWithDefault("InCharCode", &R::InCharCode, &R::SetInCharCode, kCharCode),
      PublishedWithDefault("OutCharCode", &R::OutCharCode, &R::SetOutCharCode, kCharCode)};
  return properties;
}

}  // namespace qm
