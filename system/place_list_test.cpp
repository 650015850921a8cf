/*
 * Checks the list of places built from a mount table's text and a home directory by comparing the
 * whole result, order included. The fixture makes real directories in a temporary directory, and
 * the table text names them, so the outcome does not depend on the machine's own mounts. The last
 * test runs on the real system and so checks the first entry alone.
 */
#include "system/place_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace zt {
namespace {

// Copies the entries out as strings, so that one comparison covers count, order and text.
std::vector<std::string> places(const std::string& mounts, const char* home) {
  StringCollection collected;
  CollectPlaces(mounts.c_str(), home, collected);
  std::vector<std::string> out;
  for (std::uint16_t i = 0; i < collected.count(); ++i) out.push_back(collected.at(i)->data());
  return out;
}

class PlaceListTest : public ::testing::Test {
 protected:
  PlaceListTest() {
    // "media" exists so that its cgroup line is left out for the file system type, not for a
    // missing directory; "gone" is never made.
    for (const char* name : {"home", "nas", "ram", "disk", "my disk", "media"}) {
      ::mkdir(dir_.file(name).c_str(), 0755);
    }
    dir_.write("hosts", "");
  }
  std::string at(const char* name) const { return dir_.file(name); }
  testing::TempDir dir_;
};

TEST_F(PlaceListTest, RootHomeThenUserMountsWithNotes) {
  std::string mounts =
      "proc /proc proc rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sda1 / ext4 rw 0 0\n"
      "server:/export " +
      at("home") +
      " nfs4 rw 0 0\n"
      "//nas/share " +
      at("nas") +
      " cifs rw 0 0\n"
      "none " +
      at("ram") +
      " tmpfs rw 0 0\n"
      "/dev/sdb1 " +
      at("disk") +
      " ext4 rw 0 0\n"
      // Stacked on the same point: listed once.
      "/dev/sdb2 " +
      at("disk") +
      " ext4 rw 0 0\n"
      // Escaped blank in the mount point.
      "/dev/sdc1 " +
      dir_.path() +
      "/my\\040disk vfat rw 0 0\n"
      // A bind-mounted file and a point that is gone are no places.
      "/dev/sda1 " +
      at("hosts") +
      " ext4 rw 0 0\n"
      "/dev/sdd1 " +
      at("gone") +
      " ext4 rw 0 0\n"
      "cgroup " +
      at("media") + " cgroup rw 0 0\n";
  std::string home = at("home");
  // "home" is both the home directory and an nfs4 mount, yet it is expected once, in second place;
  // the others follow in table order.
  EXPECT_EQ(places(mounts, home.c_str()), (std::vector<std::string>{
                                              "[/]",
                                              "[" + home + "] (Network)",
                                              "[" + at("nas") + "] (Network)",
                                              "[" + at("ram") + "] (RAMdisk)",
                                              "[" + at("disk") + "]",
                                              "[" + at("my disk") + "]",
                                          }));
}

TEST_F(PlaceListTest, RootAndHomeTakeTheNoteOfTheirFileSystem) {
  // Home has no line of its own here: its note comes from the nfs mount on the directory above it,
  // which is also listed itself.
  std::string mounts =
      "none / tmpfs rw 0 0\n"
      "server:/home " +
      dir_.path() + " nfs rw 0 0\n";
  std::string home = at("home");
  EXPECT_EQ(places(mounts, home.c_str()),
            (std::vector<std::string>{"[/] (RAMdisk)", "[" + home + "] (Network)",
                                      "[" + dir_.path() + "] (Network)"}));
}

TEST_F(PlaceListTest, WithoutTableOrHomeOnlyTheRoot) {
  EXPECT_EQ(places("", nullptr), std::vector<std::string>{"[/]"});
  EXPECT_EQ(places("garbage without fields\n\n", "relative/home"), std::vector<std::string>{"[/]"});
  // A home that is the root is not listed twice.
  EXPECT_EQ(places("", "/"), std::vector<std::string>{"[/]"});
}

TEST(SystemPlaces, StartsWithTheRoot) {
  StringCollection collected;
  CollectSystemPlaces(collected);
  // Stops the test before at(0) is asked of an empty list.
  ASSERT_GT(collected.count(), 0);
  EXPECT_STREQ(collected.at(0)->data(), "[/]");
}

}  // namespace
}  // namespace zt
