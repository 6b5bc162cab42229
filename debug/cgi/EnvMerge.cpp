#include "debug/cgi/EnvMerge.h"

#include <string>

namespace qm {

void MergeEnvironment(TEnvVariables& env, const TStrHashList& entries, TESOMergeOption option) {
  env.BeginUpdate();
  try {
    for (int32_t i = 0; i < entries.GetCount(); ++i) {
      const std::string& name = entries.GetKey(i);
      const int32_t index = env.IndexOf(name);
      switch (option) {
        case TESOMergeOption::moNone:
          if (index >= 0)
            env.SetValue(index, entries.GetValue(i));
          else
            env.Add(name, entries.GetValue(i));
          break;
        case TESOMergeOption::moKeyOnly:
          if (index < 0) env.Add(name, "");
          break;
        case TESOMergeOption::moValueOnly:
          if (index >= 0) env.SetValue(index, entries.GetValue(i));
          break;
      }
    }
  } catch (...) {
    env.EndUpdate();
    throw;
  }
  env.EndUpdate();
}

}  // namespace qm
