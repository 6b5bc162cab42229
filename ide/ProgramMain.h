// The program's main block: the Qt application with its Japanese translation, the GUI call queue
// and the editor's services, the modules, the command line, the environment check, and the main
// window with its message loop.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

namespace qm {

struct TProgramParts {
  // Makes the main window; null while the program has none.
  std::function<std::unique_ptr<QWidget>()> createMainWindow;
  // The set-up program the environment check starts.
  std::filesystem::path setupProgram;
};

// The process's exit status: 0 after the message loop or when start-up ends the program on
// purpose (every file handed over, no interpreter chosen); 1 when starting failed.
int RunProgram(int argc, char** argv, const TProgramParts& parts);

}  // namespace qm
