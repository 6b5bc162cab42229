// Driving a real X session from a test program: waits that keep our event loop answering the X
// server, the tools (xdotool, import) run meanwhile, pointer moves and numbered screenshots.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace qm::test {

// Serves our event loop until the condition holds or twenty seconds have passed. Pending events
// are handled without blocking, so the condition is looked at again at once.
bool WaitFor(const std::function<bool()>& condition);

// Makes the window the active one, asking the window manager again while it is not: a request
// made before the window manager managed the window, or while it was busy, can be lost.
bool Activate(QWidget& window);

// Runs a tool to its end while our event loop keeps answering the X server; true when it ended
// by itself with exit code 0.
bool RunTool(const QString& program, const QStringList& arguments);

inline bool Xdotool(const QStringList& arguments) { return RunTool(QStringLiteral("xdotool"), arguments); }

// Moves the pointer and waits until it is there; xdotool would wait in vain for a move to where
// the pointer already is.
bool MoveTo(QPoint point);

// A screenshot of the whole screen as "<prefix>-<step>-<name>.png" in the folder QM_SHOTS names
// (none without it); the step counts up over the program's run.
void Shot(const char* prefix, const char* name);

}  // namespace qm::test
