/*
 * Turns run settings into Perl statements that fill %ENV, passing their text through one quoting
 * function and relying on order, since a later assignment replaces an earlier one.
 */
#include "debug/session/debugger/SetupStatements.h"

namespace qm {

std::string QuotePerlLiteral(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  quoted += '\'';
  return quoted;
}

namespace {

std::string SetEnv(std::string_view name, std::string_view value) {
  return "$ENV{" + QuotePerlLiteral(name) + "} = " + QuotePerlLiteral(value) + ";";
}

}  // namespace

std::vector<std::string> SetupStatements(const TDebugRunSettings& settings) {
  std::vector<std::string> statements;
  // Has to come first, or it would wipe the assignments below.
  if (settings.ClearEnvironment) statements.emplace_back("%ENV = ();");
  if (settings.CGIMode) {
    const TRequestMethod method = settings.Method;
    if (method == TRequestMethod::PostMultipart)
      statements.push_back(SetEnv("CONTENT_TYPE", "multipart/form-data; boundary=" + settings.Boundary));
    else
      statements.push_back(SetEnv("CONTENT_TYPE", "application/x-www-form-urlencoded"));
    // size() counts bytes, not characters, and gives digits only, so no quoting is needed.
    statements.push_back("$ENV{'CONTENT_LENGTH'} = " + std::to_string(settings.RequestData.size()) + ";");
    switch (method) {
      case TRequestMethod::Get: statements.push_back(SetEnv("REQUEST_METHOD", "GET")); break;
      case TRequestMethod::PostUrlEncoded:
      case TRequestMethod::PostMultipart: statements.push_back(SetEnv("REQUEST_METHOD", "POST")); break;
      case TRequestMethod::Head: statements.push_back(SetEnv("REQUEST_METHOD", "HEAD")); break;
    }
    if (method == TRequestMethod::Get || method == TRequestMethod::Head)
      statements.push_back(SetEnv("QUERY_STRING", settings.RequestData));
    if (!settings.Cookie.empty()) statements.push_back(SetEnv("HTTP_COOKIE", settings.Cookie));
  }
  // Coming last, a variable given here overrides a CGI one of the same name.
  for (const auto& [name, value] : settings.Environment) statements.push_back(SetEnv(name, value));
  return statements;
}

}  // namespace qm
