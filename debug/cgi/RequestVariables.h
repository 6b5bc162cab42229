// The environment variables an emulated CGI run sets from its request. The emulated environment
// is set after them, so a variable of the same name there replaces the request's value.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

inline constexpr std::array<std::string_view, 5> kRequestVariables = {"REQUEST_METHOD", "CONTENT_TYPE", "CONTENT_LENGTH",
                                                                      "QUERY_STRING", "HTTP_COOKIE"};

// The names among names that are request variables, in their order.
std::vector<std::string> RequestVariablesAmong(const std::vector<std::string>& names);

}  // namespace qm
