/*
 * Builds the two inputs of the interpreter's start: its argument words and its environment.
 * RunProcess asks for the words first, where an unclosed quote ends the start early, and for the
 * environment once the server listens, since that needs the port in use and the secret. Both
 * functions return new vectors and leave the settings and this process's environment unchanged.
 */
#include "debug/session/debugger/DebugLaunch.h"

#include <string_view>

#include "debug/DebugPort.h"
#include "debug/DebugSecret.h"
#include "debug/session/ScriptInputEncoder.h"
#include "debug/session/debugger/DebuggerState.h"
#include "editor/codes/TextCoverterError.h"
#include "platform/os/CommandLine.h"

extern char** environ;

namespace qm {

std::vector<std::string> DebugCommandArgv(const TDebugRunSettings& settings) {
  std::vector<std::string> argv;
  // The terminal comes first, so the interpreter and its words become what the terminal runs.
  if (!settings.RedirectStreams) {
    argv.emplace_back(kTerminalProgram);
    argv.emplace_back("-e");
  }
  argv.push_back(settings.PerlPath);
  argv.push_back(std::string("-d:") + kDebuggerModuleName);
  for (std::string& word : SplitCommandLine(settings.Switches)) argv.push_back(std::move(word));
  argv.push_back(settings.ScriptPath);
  // Split before encoding: a Shift_JIS trail byte may be a backslash. The run's preparation has
  // already told the user when a converter library is missing.
  TScriptInputEncoder encoder(settings.InputCode);
  for (std::string& word : SplitCommandLine(settings.Arguments)) {
    // An exception leaves before the assignment, so that word goes on as it was typed.
    try {
      word = encoder.Value(word, TScriptInputPlace::Arguments);
    } catch (const ETextCoverterError&) {
    }
    argv.push_back(std::move(word));
  }
  return argv;
}

std::vector<std::string> DebugEnvironment(const std::filesystem::path& moduleFolder, int port,
                                          const std::string& secret) {
  const std::string portPrefix = std::string(kDebugPortVariable) + "=";
  const std::string secretPrefix = std::string(kDebugSecretVariable) + "=";
  constexpr std::string_view kLibPrefix = "PERL5LIB=";
  std::string perlLib = std::string(kLibPrefix) + moduleFolder.string();
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text = *entry;
    // Inherited port and secret entries are dropped, so the pair appended below is the only one.
    if (text.starts_with(portPrefix) || text.starts_with(secretPrefix)) continue;
    if (text.starts_with(kLibPrefix)) {
      const std::string_view rest = text.substr(kLibPrefix.size());
      // An empty inherited value adds no colon. With module folder /m, PERL5LIB=/a:/b becomes
      // PERL5LIB=/m:/a:/b.
      if (!rest.empty()) perlLib += ":" + std::string(rest);
      continue;
    }
    environment.emplace_back(text);
  }
  environment.push_back(std::move(perlLib));
  environment.push_back(portPrefix + std::to_string(port));
  environment.push_back(secretPrefix + secret);
  return environment;
}

}  // namespace qm
