// Where the IDE keeps its settings in the registry: every key lies under the program's root.
#pragma once

namespace qm {

inline constexpr const char* kProgramRegistryRoot = "Software\\Tavrik\\Quarnel Mill\\1.0";
// The editor, colour, environment, find and replace options are subkeys of this key.
inline constexpr const char* kOptionRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\Option";
// The file and text histories.
inline constexpr const char* kHistoryRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\History";
// The state of the last run, kept while no project is open.
inline constexpr const char* kDesktopRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\Desktop";
// The run setting a run starts from when neither a project nor the desktop gives one.
inline constexpr const char* kDefaultSettingRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\Default Setting";
// What the set-up helper found: the program's version it ran for and the debugger module's.
inline constexpr const char* kSystemInfoRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\SystemInfo";
// The environment option's own key, which also holds the interpreter's path.
inline constexpr const char* kEnvironmentOptionRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\Option\\Environment";
inline constexpr const char* kPerlExecutePathValue = "PerlExecutePath";

}  // namespace qm
