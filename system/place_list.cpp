#include "system/place_list.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "memory/heap/segment_heap.h"
#include "support/char_buf.h"
#include "system/environment.h"
#include "system/file_access.h"

namespace zt {
namespace {

constexpr std::size_t kPathRoom = 4096;
constexpr std::size_t kTypeRoom = 64;

// One line of the mounts table: "device mount-point type options 0 0",
// with blanks, tabs, newlines and backslashes in the fields written as
// octal escapes ("\040").
struct MountEntry {
  char point[kPathRoom];
  char type[kTypeRoom];
};

// Kernel interfaces, container layers and package images: never a place
// a user browses to.
constexpr std::array<std::string_view, 24> kSystemTypes = {
    "proc", "sysfs",      "devtmpfs",    "devpts",   "cgroup",    "cgroup2", "securityfs", "pstore",
    "bpf",  "debugfs",    "tracefs",     "configfs", "fusectl",   "mqueue",  "hugetlbfs",  "autofs",
    "nsfs", "rpc_pipefs", "binfmt_misc", "efivarfs", "selinuxfs", "overlay", "squashfs",   "nfsd",
};

constexpr std::array<std::string_view, 5> kSystemRoots = {"/proc", "/sys", "/dev", "/run", "/snap"};
// Removable media are mounted below /run on some systems.
constexpr std::string_view kMediaRoot = "/run/media";

constexpr std::array<std::string_view, 17> kNetworkTypes = {
    "nfs",   "nfs4",       "cifs",        "smb3",      "smbfs",          "ncpfs",
    "afs",   "9p",         "ceph",        "coda",      "glusterfs",      "lustre",
    "davfs", "fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs",
};

bool oneOf(std::string_view value, const auto& list) {
  for (std::string_view item : list) {
    if (value == item) return true;
  }
  return false;
}

// True when `path` is `root` or lies below it.
bool isWithin(std::string_view path, std::string_view root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.substr(0, root.size()) == root &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// Copies one blank-separated field, decoding its octal escapes; answers
// where the next field begins.
const char* readField(const char* p, char* out, std::size_t room) {
  std::size_t n = 0;
  while (*p == ' ' || *p == '\t') ++p;
  while (*p && *p != ' ' && *p != '\t' && *p != '\n') {
    char c = *p++;
    if (c == '\\' && p[0] >= '0' && p[0] <= '3' && p[1] >= '0' && p[1] <= '7' && p[2] >= '0' &&
        p[2] <= '7') {
      c = static_cast<char>((p[0] - '0') * 64 + (p[1] - '0') * 8 + (p[2] - '0'));
      p += 3;
    }
    if (n + 1 < room) out[n++] = c;
  }
  out[n] = '\0';
  return p;
}

// Reads the entry of the line at `p` and answers the start of the next
// line, or null at the end of the table.  A line with missing fields gives
// an empty mount point.
const char* nextMount(const char* p, MountEntry& entry) {
  if (!p || !*p) return nullptr;
  char device[kPathRoom];
  p = readField(p, device, sizeof device);
  p = readField(p, entry.point, sizeof entry.point);
  p = readField(p, entry.type, sizeof entry.type);
  if (entry.point[0] != '/') entry.point[0] = '\0';
  const char* end = std::strchr(p, '\n');
  return end ? end + 1 : p + std::strlen(p);
}

const char* noteOf(std::string_view type) {
  if (type == "tmpfs" || type == "ramfs") return kRamDiskNote;
  if (oneOf(type, kNetworkTypes)) return kNetworkNote;
  return "";
}

bool isSystemMount(const MountEntry& entry) {
  std::string_view point = entry.point;
  if (oneOf(std::string_view(entry.type), kSystemTypes)) return true;
  if (isWithin(point, kMediaRoot)) return false;
  for (std::string_view root : kSystemRoots) {
    if (isWithin(point, root)) return true;
  }
  return false;
}

// The note of the file system `path` lies on: that of the longest mount
// point above it, the later one of equals (it is mounted over the other).
const char* coveringNote(const char* mounts, std::string_view path) {
  MountEntry entry;
  char type[kTypeRoom];
  std::size_t best = 0;
  type[0] = '\0';
  for (const char* p = nextMount(mounts, entry); p; p = nextMount(p, entry)) {
    std::size_t length = std::strlen(entry.point);
    if (length == 0 || length < best || !isWithin(path, entry.point)) continue;
    best = length;
    std::snprintf(type, sizeof type, "%s", entry.type);
  }
  return noteOf(type);
}

void addPlace(StringCollection& places, std::string_view path, const char* note) {
  CharBuf* text = new CharBuf(static_cast<std::uint16_t>(path.size() + std::strlen(note) + 3));
  text->data()[0] = '[';
  std::memcpy(text->data() + 1, path.data(), path.size());
  std::strcpy(text->data() + 1 + path.size(), "]");
  std::strcat(text->data(), note);
  places.add(text);
}

bool listed(const StringCollection& places, std::string_view path) {
  for (std::uint16_t i = 0; i < places.count(); ++i) {
    std::string_view text = places.at(i)->data();
    if (text.size() > path.size() + 1 && text.substr(1, path.size()) == path &&
        text[path.size() + 1] == ']') {
      return true;
    }
  }
  return false;
}

}  // namespace

void CollectPlaces(const char* mounts, const char* home, StringCollection& places) {
  if (!mounts) mounts = "";
  addPlace(places, "/", coveringNote(mounts, "/"));
  if (home && home[0] == '/' && std::strlen(home) < kPathRoom && !listed(places, home) &&
      sys::isDirectory(home)) {
    addPlace(places, home, coveringNote(mounts, home));
  }
  MountEntry entry;
  for (const char* p = nextMount(mounts, entry); p; p = nextMount(p, entry)) {
    if (!entry.point[0] || isSystemMount(entry) || listed(places, entry.point) ||
        !sys::isDirectory(entry.point)) {
      continue;
    }
    addPlace(places, entry.point, noteOf(entry.type));
  }
}

void CollectSystemPlaces(StringCollection& places) {
  CharBuf mounts(4096);
  std::size_t length = 0;
  int handle = sys::openFile("/proc/self/mounts", sys::Access::Read);
  if (handle >= 0) {
    // The table reports no size; read until the end or until one heap block is full.
    for (;;) {
      if (length + 1 >= mounts.capacity()) {
        std::size_t larger = std::size_t{mounts.capacity()} * 2;
        if (larger > theHeap().largestRequest()) larger = theHeap().largestRequest();
        if (larger <= mounts.capacity()) break;
        mounts.resize(static_cast<std::uint16_t>(larger));
      }
      std::int64_t n =
          sys::readFile(handle, mounts.data() + length, mounts.capacity() - 1 - length);
      if (n <= 0) break;
      length += static_cast<std::size_t>(n);
    }
    sys::closeFile(handle);
  }
  // A table cut short ends with a partial line, which is dropped.
  if (length + 1 >= mounts.capacity()) {
    while (length > 0 && mounts.data()[length - 1] != '\n') --length;
  }
  mounts.data()[length] = '\0';
  CollectPlaces(mounts.data(), sys::environmentValue("HOME"), places);
}

}  // namespace zt
