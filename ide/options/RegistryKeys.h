// Where the IDE keeps its settings in the registry: every key lies under the program's root.
#pragma once

namespace qm {

inline constexpr const char* kProgramRegistryRoot = "Software\\Tavrik\\Quarnel Mill\\1.0";
// The editor, colour, environment, find and replace options are subkeys of this key.
inline constexpr const char* kOptionRegistryKey = "Software\\Tavrik\\Quarnel Mill\\1.0\\Option";

}  // namespace qm
