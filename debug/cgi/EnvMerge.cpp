/*
 * Applies fetched entries to the environment under one of three rules for present and absent
 * names, and collects the names it touched.
 */
#include "debug/cgi/EnvMerge.h"

#include <string>
#include <vector>

namespace qm {

std::vector<std::string> MergeEnvironment(TEnvVariables& env, const TStrHashList& entries, TESOMergeOption option) {
  std::vector<std::string> written;
  env.BeginUpdate();
  try {
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
      const std::string& name = entries.GetKey(i);
      // Looked up afresh for every entry, since an Add can shift the indexes of the names sorted
      // after it.
      const int32_t index = env.IndexOf(name);
      switch (option) {
        case TESOMergeOption::moNone:
          if (index >= 0)
            env.SetValue(index, entries.GetValue(i));
          else
            env.Add(name, entries.GetValue(i));
          written.push_back(name);
          break;
        case TESOMergeOption::moKeyOnly:
          if (index >= 0) break;
          env.Add(name, "");
          written.push_back(name);
          break;
        case TESOMergeOption::moValueOnly:
          if (index < 0) break;
          env.SetValue(index, entries.GetValue(i));
          written.push_back(name);
          break;
      }
    }
  } catch (...) {
    // Closes the update before the error leaves, or env would stay in its updating state.
    env.EndUpdate();
    throw;
  }
  env.EndUpdate();
  return written;
}

}  // namespace qm
