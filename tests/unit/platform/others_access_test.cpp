// Who else can get at a file or folder, from the modes of the folders on
// its path and its own: a table of modes, a real folder for the wording.
#include "platform/others_access.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/temp_dir.hpp"

namespace {

using platform::Reach;

// Group ids used only as values in PathStep. kShared is the group of the data root and the target;
// kOther is for a folder of another group.
constexpr gid_t kShared = 100;
constexpr gid_t kOther = 200;

// Each case builds the chain of steps from "/" to the target. Per the case labels,
// group_has_others says whether the group holds anyone besides the owner. A folder with others' r
// but no x (0744) hides the file. One with only x (0711) still lets a 0644 file be read by
// everyone.
TEST(OthersAccess, FromTheModesOnThePath) {
  struct Case {
    const char* name;
    mode_t root;     // the data root, of group kShared
    mode_t folder;   // the QTX folder
    gid_t folder_group;
    mode_t target;   // S_IFREG or S_IFDIR with its permission bits
    bool group_has_others;
    Reach read, write;
  };
  // For a folder target, read means listing and write means adding. With 0733 others can add but
  // not list; with 0706 they can list but, lacking search, cannot add.
  const Case cases[] = {
      {"folder closed, file open", 0755, 0700, kShared, S_IFREG | 0644, true, Reach::Nobody, Reach::Nobody},
      {"folder open", 0755, 0755, kShared, S_IFREG | 0644, true, Reach::Everyone, Reach::Nobody},
      {"folder searchable only", 0755, 0711, kShared, S_IFREG | 0644, true, Reach::Everyone, Reach::Nobody},
      {"folder listable, not searchable", 0755, 0744, kShared, S_IFREG | 0644, true, Reach::Nobody, Reach::Nobody},
      {"root closed", 0700, 0755, kShared, S_IFREG | 0666, true, Reach::Nobody, Reach::Nobody},
      {"file open to all", 0755, 0755, kShared, S_IFREG | 0666, true, Reach::Everyone, Reach::Everyone},
      {"file the group's", 0750, 0750, kShared, S_IFREG | 0640, true, Reach::Group, Reach::Nobody},
      {"file the group's, nobody else in it", 0750, 0750, kShared, S_IFREG | 0660, false, Reach::Nobody,
       Reach::Nobody},
      {"group writes", 0750, 0710, kShared, S_IFREG | 0664, true, Reach::Group, Reach::Group},
      {"a folder of another group on the way", 0750, 0750, kOther, S_IFREG | 0640, true, Reach::Nobody,
       Reach::Nobody},
      {"folder open to all", 0755, 0755, kShared, S_IFDIR | 0777, true, Reach::Everyone, Reach::Everyone},
      {"folder others may add to, not list", 0755, 0755, kShared, S_IFDIR | 0733, true, Reach::Nobody,
       Reach::Everyone},
      {"folder writable without search", 0755, 0755, kShared, S_IFDIR | 0706, true, Reach::Everyone, Reach::Nobody},
  };
  for (const Case& c : cases) {
    // Every step but "/" belongs to uid 1000. The folder's group alone varies, so a folder of
    // kOther shuts out the kShared group along the way.
    const std::vector<platform::PathStep> steps = {
        {S_IFDIR | 0755, 0, 0},                     // "/"
        {S_IFDIR | c.root, 1000, kShared},          // the data root
        {S_IFDIR | c.folder, 1000, c.folder_group},  // QTX
        {c.target, 1000, kShared},
    };
    const platform::OthersAccess a = platform::others_access(steps, c.group_has_others);
    EXPECT_EQ(a.read, c.read) << c.name;
    EXPECT_EQ(a.write, c.write) << c.name;
  }
}

TEST(OthersAccess, TheWarningNamesWhoAndTheMend) {
  testsupport::TempDir d;
  d.write("QTX/daily.txt", "x");
  // outer is the temporary folder's parent. It is opened to 0711 so others can pass through, and
  // set back to 0700 at the end.
  const std::string outer = d.path().substr(0, d.path().rfind('/'));
  ::chmod(outer.c_str(), 0711);
  ::chmod(d.path().c_str(), 0711);
  ::chmod(d.file("QTX").c_str(), 0755);
  ::chmod(d.file("QTX/daily.txt").c_str(), 0604);
  // The file is 0604 in a 0755 folder on a 0711 path, so every account can read it. The mend names
  // the path.
  EXPECT_EQ(platform::exposure(d.file("QTX/daily.txt")),
            "can be read by every account of this machine (chmod o-rwx " + d.file("QTX/daily.txt") + ")");
  // For a folder the wording says listed rather than read.
  EXPECT_EQ(platform::exposure(d.file("QTX")),
            "can be listed by every account of this machine (chmod o-rwx " + d.file("QTX") + ")");
  // The second argument replaces the path shown in the mend. It is shell-quoted, with its single
  // quote written as '\''.
  EXPECT_EQ(platform::exposure(d.file("QTX/daily.txt"), "/srv/it's here"),
            "can be read by every account of this machine (chmod o-rwx '/srv/it'\\''s here')");
  ::chmod(d.file("QTX").c_str(), 0700);
  // With QTX at 0700 others cannot reach the file, so there is nothing to warn of; a missing file
  // also gives nullopt.
  EXPECT_EQ(platform::exposure(d.file("QTX/daily.txt")), std::nullopt);
  EXPECT_EQ(platform::exposure(d.file("QTX/gone")), std::nullopt);
  ::chmod(outer.c_str(), 0700);
}

}  // namespace
