// A new vendor's directory is made all or nothing: a kill or a full disk at
// any step leaves no half-made directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_code.hpp"
#include "catalogue/vendor_create.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue_fixture.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/child_process.hpp"

namespace {

using namespace catalogue;
namespace faults = platform::io_faults;

// Each test starts from a full-mode vendor file and a 40-record default.shp, which the new
// directory must receive as an exact copy.
class VendorCreate : public ::testing::Test, public cattest::Root {
 protected:
  void SetUp() override {
    VendorFiles files;
    create_vendor_file(root(), true, files);
    dir.write("default.shp", std::string(67 * 40, 's'));  // copied in several blocks
  }
  void TearDown() override { faults::clear(); }

  // The directory is made before the vendor record is appended, so a record never exists without
  // its directory.
  void make() {
    make_vendor_directory(root(), "NEW", "New vendor");
    vendors v;
    v.vendor_name = "New vendor";
    v.set_code("NEW", 5);
    append_vendor(root(), v);
  }
  // Whole means all six entries exist and the shipper file matches default.shp byte for byte.
  bool whole() const {
    for (const char* name : {"NEW/koraven.cat", "NEW/koraven.shp", "NEW/koraven.pay", "NEW/koraven.cgy",
                             "NEW/vendname.msg", "NEW/invoice"})
      if (!dir.exists(name)) return false;
    return dir.read("NEW/koraven.shp") == dir.read("default.shp");
  }
  // Removes both NEW and .korvnew-NEW and puts back a vendor file holding only the header, so
  // every step starts from the same state.
  void reset() {
    std::string cmd = "rm -rf '" + path("NEW") + "' '" + path(".korvnew-NEW") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    dir.write("koraven.vnd", header);
  }
  std::string header = vendor_header().encode();
};

// A clean run counts the fault layer's steps. Then, for each n, a child process is killed after n
// steps. After remove_unfinished_vendor_dirs, either NEW is whole or the vendor file is still only
// the header.
TEST_F(VendorCreate, AKillAtAnyStepLeavesNoHalfMadeDirectory) {
  faults::clear();
  make();
  const int steps = faults::steps_taken();
  faults::clear();
  ASSERT_TRUE(whole());
  ASSERT_GT(steps, 5);
  for (int n = 0; n < steps; ++n) {
    reset();
    const int status = testsupport::run_in_child([&] {
      faults::crash_after(n);
      make();
    });
    ASSERT_EQ(status, faults::kCrashExit) << "step " << n;
    remove_unfinished_vendor_dirs(root());  // as the next start does
    EXPECT_FALSE(dir.exists(".korvnew-NEW")) << "step " << n;
    if (dir.exists("NEW")) {
      EXPECT_TRUE(whole()) << "half a directory after a kill at step " << n;
    } else {
      EXPECT_EQ(dir.read("koraven.vnd"), header) << "a record without its directory, step " << n;
    }
  }
}

// Each step of make_vendor_directory in turn fails with ENOSPC. The call must throw and leave
// neither directory behind, with no cleanup call in between.
TEST_F(VendorCreate, AFullDiskAtAnyStepLeavesNothing) {
  faults::clear();
  make_vendor_directory(root(), "NEW", "New vendor");
  const int steps = faults::steps_taken();
  for (int n = 0; n < steps; ++n) {
    reset();
    faults::fail_step_after(n, ENOSPC);
    EXPECT_THROW(make_vendor_directory(root(), "NEW", "New vendor"), platform::RuntimeError) << n;
    faults::clear();
    EXPECT_FALSE(dir.exists("NEW")) << "step " << n;
    EXPECT_FALSE(dir.exists(".korvnew-NEW")) << "step " << n;
  }
}

// A plain file and a directory holding only koraven.cat both count as Incomplete. The four data
// files alone are enough for Complete.
TEST_F(VendorCreate, WhatNewVendorFindsUnderTheRoot) {
  EXPECT_EQ(vendor_dir_state(root(), "NONE"), VendorDirState::Missing);
  dir.write("FILE", "x");
  EXPECT_EQ(vendor_dir_state(root(), "FILE"), VendorDirState::Incomplete);
  dir.write("HALF/koraven.cat", "x");
  EXPECT_EQ(vendor_dir_state(root(), "HALF"), VendorDirState::Incomplete);
  for (const char* name : {"OLD/koraven.cat", "OLD/koraven.pay", "OLD/koraven.shp", "OLD/koraven.cgy"})
    dir.write(name, "x");
  EXPECT_EQ(vendor_dir_state(root(), "OLD"), VendorDirState::Complete);
}

TEST(VendorCodeFault, NamesWhatIsWrong) {
  struct Case {
    const char* code;
    CodeFault fault;
  } const cases[] = {{"AB12", CodeFault::None},    {"", CodeFault::Empty},
                     {"ABCDEFGHI", CodeFault::TooLong}, {"../x", CodeFault::BadCharacter},
                     {"A B", CodeFault::BadCharacter}, {"nul", CodeFault::DeviceName},
                     {"COM3", CodeFault::DeviceName}};
  // Path characters and blanks count as BadCharacter, and device names match in any case, as "nul"
  // shows.
  for (const Case& c : cases) EXPECT_EQ(vendor_code_fault(c.code), c.fault) << c.code;
}

}  // namespace
