// Window mode: the desktop application with its main window and message
// loop, until the window closes.
#pragma once

#include <QStringList>

namespace WindowMode {

// Runs the window for the program's arguments (input files, optionally a
// profile name first); returns the exit status. Without a display the
// window system's own message is printed and the status is non-zero.
int Run(int& argc, char** argv, const QStringList& arguments);

}  // namespace WindowMode
