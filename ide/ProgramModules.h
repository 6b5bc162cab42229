// The program's modules in their start-up order: the histories, the debug port, the start-up's
// single-instance checker, the menu definitions, the global objects and the edit-command handlers.
// Each is finalised in reverse order on every way out, also when a later one fails to start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TProgramModules {
public:
  // Hears "+name" once a module has started and "-name" once it was finalised. What it throws
  // counts as that module's own failure.
  using TObserver = std::function<void(std::string_view event)>;

  // Starts every module. When one fails, those already started are finalised and the failure is
  // raised again.
  explicit TProgramModules(TObserver observer = {});
  // Finalises the modules in reverse order. A finalisation that fails is reported on standard
  // error and the others still run.
  ~TProgramModules();
  // Deleted so that the modules are finalised once.
  TProgramModules(const TProgramModules&) = delete;
  TProgramModules& operator=(const TProgramModules&) = delete;

private:
  struct TStarted {
    std::string name;
    std::function<void()> finalise;
  };

  void Started(std::string name, std::function<void()> finalise);
  void FinaliseAll() noexcept;

  TObserver observer_;
  std::vector<TStarted> started_;
};

}  // namespace qm
