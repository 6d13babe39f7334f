// Directory listings are closed by their owner, once, and a listing made
// from a caller's descriptor leaves that descriptor to the caller.
#include "platform/unique_dir.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/unique_fd.hpp"
#include "support/temp_dir.hpp"

namespace {

using platform::UniqueDir;
using testsupport::TempDir;

// F_GETFD returns -1 only for a descriptor that is not open, so this asks whether a close happened
// without changing anything.
bool is_open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(UniqueDir, ClosesOnceWhenItsLastOwnerGoes) {
  TempDir d;
  int first_fd = -1;
  {
    UniqueDir first = platform::open_dir(d.path());
    ASSERT_TRUE(first.valid());
    // The descriptor number under the listing is kept to check, as owners change, whether it was
    // closed.
    first_fd = ::dirfd(first.get());

    UniqueDir moved(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(is_open(first_fd)) << "a move closes nothing";

    UniqueDir second = platform::open_dir(d.path());
    ASSERT_TRUE(second.valid());
    const int second_fd = ::dirfd(second.get());
    // Move-assigning over `second` closes the listing it held and takes moved's, leaving first_fd
    // open.
    second = std::move(moved);
    EXPECT_FALSE(is_open(second_fd)) << "the listing assigned over is closed";
    EXPECT_TRUE(is_open(first_fd));
    EXPECT_EQ(::dirfd(second.get()), first_fd);
  }
  // Only when `second`, last holder of the first listing, leaves its scope is first_fd closed; the
  // emptied `first` and `moved` closed nothing.
  EXPECT_FALSE(is_open(first_fd));
}

TEST(UniqueDir, AListingOfADescriptorLeavesTheDescriptorOpen) {
  TempDir d;
  d.write("ENTRY.TXT", "x");
  const platform::UniqueFd folder(::open(d.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(folder.valid());
  int listing_fd = -1;
  {
    const UniqueDir listing = platform::open_dir_at(folder.get());
    ASSERT_TRUE(listing.valid());
    listing_fd = ::dirfd(listing.get());
    // The listing has its own descriptor, not folder's, so closing it leaves folder open.
    EXPECT_NE(listing_fd, folder.get());
  }
  EXPECT_FALSE(is_open(listing_fd));
  EXPECT_TRUE(is_open(folder.get()));
}

TEST(UniqueDir, AFolderThatCannotBeOpenedIsEmptyWithItsReason) {
  TempDir d;
  // errno is cleared first so the ENOENT checked after can only come from open_dir.
  errno = 0;
  EXPECT_FALSE(platform::open_dir(d.file("missing")).valid());
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
