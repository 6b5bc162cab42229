// The modules the program loads with their first use (the web engine's, the HTTP client's), from
// its own library folder.
#pragma once

#include <string>

namespace qm {

// A module opened by its absolute path in the program's library folder, so that no library of
// the same name elsewhere can stand in for it; it stays loaded.
class TProgramModule {
public:
  // Empty Error() when the module is open.
  explicit TProgramModule(const char* fileName);

  bool IsOpen() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }

  // The exported function; null when the module is not open or lacks it, the first such
  // function then named in Error().
  template <class Function>
  Function Find(const char* symbol) {
    return reinterpret_cast<Function>(FindSymbol(symbol));
  }

private:
  void* FindSymbol(const char* symbol);

  void* handle_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace qm
