// The formatted exception base that every subsystem's error class derives from.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace qm {

namespace detail {
template <class T>
decltype(auto) FormatArg(const T& value) {
  if constexpr (std::is_same_v<T, std::string>)
    return value.c_str();
  else
    return value;
}
std::string FormatVa(const char* format, ...) __attribute__((format(printf, 1, 2)));
}  // namespace detail

// printf-style formatting that accepts std::string for %s.
template <class... Args>
std::string Format(const char* format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return format;
  } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Fully qualified: after a using-directive for a namespace with its own detail, "detail" is ambiguous.
    return ::qm::detail::FormatVa(format, ::qm::detail::FormatArg(args)...);
#pragma GCC diagnostic pop
  }
}

class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  template <class... Args>
  static Exception Fmt(const char* format, const Args&... args) { return Exception(Format(format, args...)); }

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }
  // The system's error number (errno) behind the failure; 0 when the system reported none.
  int SystemError() const noexcept { return systemError_; }
  void SetSystemError(int code) noexcept { systemError_ = code; }

private:
  std::string message_;
  int systemError_ = 0;
};

// Raises error with the system's error number attached, keeping its exact type.
template <class E>
[[noreturn]] void RaiseSystemError(E error, int code) {
  error.SetSystemError(code);
  throw error;
}

// Declares an exception class that differs from its base only by type.
#define QM_DECLARE_EXCEPTION(Name, Base)                        \
  class Name : public Base {                                    \
  public:                                                       \
    using Base::Base;                                           \
    template <class... Args>                                    \
    static Name Fmt(const char* format, const Args&... args) {  \
      return Name(::qm::Format(format, args...));               \
    }                                                           \
  }

QM_DECLARE_EXCEPTION(EListError, Exception);
QM_DECLARE_EXCEPTION(EConvertError, Exception);

}  // namespace qm
