// The places the directory list offers where a DOS machine had drives:
// the root, the home directory and the mounted file systems a user may
// want to jump to, each as "[path]", with " (Network)" for a network file
// system and " (RAMdisk)" for a file system in memory.
#pragma once

#include "support/string_collection.h"

namespace zt {

inline constexpr char kNetworkNote[] = " (Network)";
inline constexpr char kRamDiskNote[] = " (RAMdisk)";

// Appends the entry texts to `places`: "[/]" first, then the home
// directory (`home`, may be null), then every mount point of `mounts` (the
// text of /proc/self/mounts) that is a directory, is not a system mount
// (proc, sysfs, cgroups, anything under /proc, /sys, /dev, /run and the
// like) and is not listed already.  The root and the home directory carry
// the note of the file system they lie on.
void CollectPlaces(const char* mounts, const char* home, StringCollection& places);

// The same for the running system: /proc/self/mounts and $HOME.
void CollectSystemPlaces(StringCollection& places);

}  // namespace zt
