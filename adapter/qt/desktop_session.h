// The desktop under the program, or under a test: Qt's application object
// on the platform Qt picks (the offscreen one in tests), made before any
// window and taken down after the last.
#pragma once

namespace zt::qt {

// False, after one line on standard error naming `program`, when there is
// no display to show windows on: no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM, or a platform Qt cannot start.  `argc` and `argv` stay
// Qt's for the program's life.
bool StartDesktop(const char* program, int& argc, char** argv);

// Destroys every window still there, forgets the classes and the queued
// messages, frees the brushes and fonts left, and ends Qt's application
// object.
void StopDesktop();

}  // namespace zt::qt
