// The states of a debug session, its error codes and the messages of its hidden window.
#pragma once

#include <cstdint>

namespace qm {

enum class TDebuggerState : int32_t {
  dsIdle = 0,
  dsStarting = 1,
  dsRunning = 2,
  dsBreak = 3,
  dsPausing = 4,
  dsTerminating = 5,
};

// What OnError reports.
enum TDebuggerError : int32_t {
  // The interpreter could not be started, the module did not connect, or the session could not
  // be set up.
  deStartFailed = 0,
  deScriptMissing = 1,
  deInputFileFailed = 2,
  deStreamsFailed = 3,
};

// Posted by the frame reader when the run stops.
inline constexpr uint32_t WM_DBG_BREAK = 0x464;
// Posted at the session's end with the debug socket object as WParam: it is freed on the GUI thread.
inline constexpr uint32_t WM_DBG_FREESOCKET = 0x466;
// Sent at the session's end from the run worker; runs the GUI side of the end.
inline constexpr uint32_t WM_DBG_SESSIONEND = 0x467;

// Serialises debug starts across every running instance of the program, which share the port.
inline constexpr const char* kDebugStartMutexName = "QuarnelMill_DebugLoacl";
// The debugger module the interpreter loads with "-d:".
inline constexpr const char* kDebuggerModuleName = "ReDizod";

}  // namespace qm
