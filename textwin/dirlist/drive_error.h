// The report of a device error met while a directory was listed: a
// two-button box "Error accessing drive ..." naming the directory, with
// "&Ok" to try again and "&Cancel" to give up.
#pragma once

namespace zt {

inline constexpr int kDriveErrorNone = 0;
inline constexpr int kDriveErrorRetry = 1;
inline constexpr int kDriveErrorCancel = 2;

// kDriveErrorNone when no device error was noted since the last call (see
// sys::takeDirectoryError); otherwise shows the box about the current
// directory, runs it modally and answers kDriveErrorRetry for "&Ok" or
// kDriveErrorCancel for "&Cancel" (Esc too).
int CheckDriveError();

}  // namespace zt
