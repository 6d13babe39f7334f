// A vendor's default file set: the default records, the templates, the
// greeting, and never touching a file that is already there.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue_fixture.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "support/child_process.hpp"

namespace {

using namespace catalogue;

// The vendor folder ABC is made inside the data root before each test. check runs filecheck with
// the root, the vendor path (ending in "/") and the vendor name, and it fills files.
class FileSetTest : public ::testing::Test, public cattest::Root {
 protected:
  void SetUp() override { ::mkdir(path("ABC").c_str(), 0755); }
  std::string fpath() const { return root() + "ABC/"; }
  void check(const std::string& vendname = "Books") { filecheck(files, root(), fpath(), vendname); }
  VendorFiles files;
};

TEST_F(FileSetTest, NewVendorWithoutTemplatesGetsOneDefaultRecordPerFile) {
  // The root holds no default.shp or default.pay here, so each file gets one default record: a
  // 67-byte shipper, a 113-byte payment method, product number 1 and a single category line.
  check();
  EXPECT_EQ(dir.read("ABC/koraven.cat"), new_product(1).encode());
  std::string ship = dir.read("ABC/koraven.shp");
  ASSERT_EQ(ship.size(), 67u);
  EXPECT_EQ(shippers::decode(ship).method, "New Shipper");
  std::string pay = dir.read("ABC/koraven.pay");
  ASSERT_EQ(pay.size(), 113u);
  paymethods p = paymethods::decode(pay);
  EXPECT_EQ(p.paymethod, "New Pay Method");
  EXPECT_EQ(pay.substr(0, 3), "V\x01\x14");
  EXPECT_EQ(cardfmt_of(p.cardfmt), CardFormat::Other);
  EXPECT_EQ(dir.read("ABC/koraven.cgy"), "New Untitled Category\r\n");

  // filecheck also fills VendorFiles with each file's path under fpath and with the category names
  // it read.
  EXPECT_EQ(files.fpath, fpath());
  EXPECT_EQ(files.prodfile, fpath() + "koraven.cat");
  EXPECT_EQ(files.shipfile, fpath() + "koraven.shp");
  EXPECT_EQ(files.payfile, fpath() + "koraven.pay");
  EXPECT_EQ(files.catfile, fpath() + "koraven.cgy");
  EXPECT_EQ(files.catagories, std::vector<std::string>{"New Untitled Category"});
}

TEST_F(FileSetTest, TemplatesAreCopiedByteForByte) {
  struct Case {
    const char* what;
    std::string shp, pay;
  };
  const std::vector<Case> cases = {
      {"two shippers and a payment", std::string(2 * 67, 's'), std::string(113, 'p')},
      {"empty templates give empty files", "", ""},
      {"a template is taken as it is, even a partial record", "odd", "x"},
  };
  for (const Case& c : cases) {
    // Each case gets its own root, so the templates of one case cannot reach the next.
    cattest::Root r;
    r.dir.write("default.shp", c.shp);
    r.dir.write("default.pay", c.pay);
    ::mkdir(r.path("V").c_str(), 0755);
    VendorFiles f;
    // The templates are taken from the data root and copied into the vendor folder V without being
    // checked against the record sizes.
    filecheck(f, r.root(), r.root() + "V/", "x");
    EXPECT_EQ(r.dir.read("V/koraven.shp"), c.shp) << c.what;
    EXPECT_EQ(r.dir.read("V/koraven.pay"), c.pay) << c.what;
  }
}

TEST_F(FileSetTest, GreetingIsByteExact) {
  // Every greeting line has the same prefix of codes, 11 spaces and more codes, then its inside
  // text, its own trailing code and CR LF.
  auto line = [](const std::string& inside, const std::string& end) {
    return std::string("\x01n") + std::string(11, ' ') + "\x01h\x01y\x01" "4" + inside + end + "\r\n";
  };
  const std::string top = line("\xDA" + std::string(55, '\xC4') + "\xBF", "\x01" "0");
  const std::string text = line("\xB3" + std::string(12, ' ') + "You are currently Shopping at" +
                                    std::string(14, ' ') + "\xB3",
                                "\x01" "0");
  const std::string bottom = line("\xC0" + std::string(55, '\xC4') + "\xD9", "\x01n");
  auto name_line = [&](const std::string& centred) {
    return line("\xB3\x01n\x01h\x01" "4" + centred + "\x01n\x01h\x01y\x01" "4\xB3", "\x01" "0");
  };
  struct Case {
    std::string name;
    std::string centred;
  };
  const std::string sixty(60, 'N');
  // The name is centred in 55 columns, with the odd space going after it. "Toys" leaves 51 spaces,
  // split 25 before and 26 after. "PRODUCTS" leaves 47, split 23 and 24. An empty name gives 55
  // spaces.
  const std::vector<Case> cases = {
      {"Toys", std::string(25, ' ') + "Toys" + std::string(26, ' ')},
      {"PRODUCTS", std::string(23, ' ') + "PRODUCTS" + std::string(24, ' ')},
      {std::string(55, 'F'), std::string(55, 'F')},
      {sixty, sixty},  // longer than the box: written whole
      {"", std::string(55, ' ')},
  };
  for (const Case& c : cases) {
    std::string expected = top + text + name_line(c.centred) + bottom;
    EXPECT_EQ(greeting_bytes(c.name), expected) << c.name;
  }
  // The top line counts 2 + 11 + 6 + 57 + 2 bytes, plus CR LF, which makes 80.
  EXPECT_EQ(top.size(), 80u);  // 78 and the line end
  EXPECT_EQ(name_line(std::string(55, ' ')).size(), 94u);

  check("Toys");
  // The greeting file written by check must be exactly greeting_bytes of the vendor name passed to
  // it.
  EXPECT_EQ(dir.read("ABC/vendname.msg"), greeting_bytes("Toys"));
}

TEST_F(FileSetTest, ExistingFilesAreNeverChanged) {
  const std::vector<std::pair<std::string, std::string>> existing = {
      {"ABC/koraven.cat", std::string(616 * 2, 'c')}, {"ABC/koraven.shp", "shp"},
      {"ABC/koraven.pay", "pay"},                     {"ABC/koraven.cgy", "Mine\r\nYours"},
      {"ABC/vendname.msg", "hello"},
  };
  // default.shp is present, but koraven.shp already exists, so the template must not be used.
  dir.write("default.shp", std::string(67, 't'));
  for (const auto& [name, bytes] : existing) dir.write(name, bytes);
  // The folder's link count and modification time are taken before the check. If they are
  // unchanged afterwards, no entry in ABC was added, removed or renamed over.
  struct stat before {};
  ::stat(path("ABC").c_str(), &before);

  check("A new name");
  for (const auto& [name, bytes] : existing) EXPECT_EQ(dir.read(name), bytes) << name;
  // The category list is still read from the existing file. "Mine\r\nYours" gives two names even
  // though it has no final CR LF.
  EXPECT_EQ(files.catagories, (std::vector<std::string>{"Mine", "Yours"}));
  struct stat after {};
  ::stat(path("ABC").c_str(), &after);
  EXPECT_EQ(after.st_nlink, before.st_nlink);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);  // nothing made, nothing replaced
}

TEST_F(FileSetTest, OnlyTheMissingFilesAreMade) {
  dir.write("ABC/koraven.cat", "keep");
  dir.write("ABC/koraven.cgy", "A\r\n");
  check();
  EXPECT_EQ(dir.read("ABC/koraven.cat"), "keep");
  EXPECT_EQ(dir.read("ABC/koraven.cgy"), "A\r\n");
  // No shipper template exists, so the missing shipper file gets the 67-byte default record.
  EXPECT_EQ(dir.read("ABC/koraven.shp").size(), 67u);
  EXPECT_TRUE(dir.exists("ABC/vendname.msg"));
}

}  // namespace

namespace {

// Each file of the set is whole or missing after a kill, a full disk, an
// input/output error or a hang-up at any step of the check, no temporary is
// left behind, and the next check completes the set exactly as an
// undisturbed one makes it.
TEST(FileSetCrash, AFaultAtAnyStepLeavesEachFileWholeOrMissing) {
  namespace faults = platform::io_faults;
  // The hang-up handler exits with this code, so the parent can tell a hang-up from a kill or a
  // thrown failure.
  constexpr int kHangUpExit = 71;
  const std::vector<std::string> names = {"koraven.cat", "koraven.shp", "koraven.pay", "koraven.cgy",
                                          "vendname.msg"};
  // Every root gets three shipper and two payment template records, so each copied file is bigger
  // than one record.
  auto fresh_root = [](cattest::Root& r) {
    r.dir.write("default.shp", std::string(3 * 67, 's'));
    r.dir.write("default.pay", std::string(2 * 113, 'p'));
    ::mkdir(r.path("V").c_str(), 0755);
  };
  auto check = [](cattest::Root& r) {
    VendorFiles f;
    filecheck(f, r.root(), r.root() + "V/", "Books");
  };

  // An undisturbed check gives the expected bytes of every file and counts the fault-injection
  // steps it takes. The test needs at least five steps.
  cattest::Root clean;
  fresh_root(clean);
  // The fault state is cleared before and after, so the count covers this check alone and no plan
  // carries over into later runs.
  faults::clear();
  check(clean);
  const int steps = faults::steps_taken();
  faults::clear();
  ASSERT_GE(steps, 5);

  struct Fault {
    const char* label;
    std::function<void(int step)> plan;  // in the child, before the check
    int status;                          // the child's exit status
  };
  // A kill exits with kCrashExit. Disk-full and input/output failures are expected to surface as
  // platform::RuntimeError, which the child turns into exit 1. A raised SIGHUP ends the child
  // through the handler with kHangUpExit.
  const Fault kinds[] = {
      {"kill", [](int n) { faults::crash_after(n); }, faults::kCrashExit},
      {"full disk", [](int n) { faults::fail_step_after(n, ENOSPC); }, 1},
      {"input/output error", [](int n) { faults::fail_step_after(n, EIO); }, 1},
      {"hang-up",
       [](int n) {
         ::signal(SIGHUP, [](int) { ::_exit(kHangUpExit); });
         faults::raise_after(n, SIGHUP);
       },
       kHangUpExit},
  };
  for (const Fault& kind : kinds) {
    // n takes every step from 0 to steps - 1, so each step of the check is hit by each kind of
    // fault.
    for (int n = 0; n < steps; ++n) {
      const std::string label = std::string(kind.label) + ", step " + std::to_string(n);
      cattest::Root r;
      fresh_root(r);
      // The fault plan and the check run in a child process, so a crash or _exit ends only the
      // child. Its exit status comes back here.
      const int status = testsupport::run_in_child([&] {
        kind.plan(n);
        try {
          check(r);
        } catch (const platform::RuntimeError&) {
          ::_exit(1);
        }
      });
      ASSERT_EQ(status, kind.status) << label;
      // Every entry left in V must be a file of the set or, only after a kill or hang-up, a
      // .korvtmp temporary.
      for (const auto& e : std::filesystem::directory_iterator(r.path("V"))) {
        const std::string name = e.path().filename().string();
        const bool of_the_set = std::find(names.begin(), names.end(), name) != names.end();
        // A process ended outright cannot take its temporary away; a
        // failure does.
        EXPECT_TRUE(of_the_set || (kind.status != 1 && name.ends_with(".korvtmp"))) << name << " left, " << label;
        if (of_the_set) {
          // Any file of the set that is present must be byte-equal to the undisturbed result:
          // whole, never partial.
          EXPECT_EQ(r.dir.read("V/" + name), clean.dir.read("V/" + name)) << name << ", " << label;
        }
      }
      // This check runs in the parent, where no fault plan was set, so it must complete the set
      // exactly as the clean run made it.
      check(r);
      for (const std::string& name : names)
        EXPECT_EQ(r.dir.read("V/" + name), clean.dir.read("V/" + name)) << name << " after the next check, " << label;
      // No .korvtmp may remain after the rerun, not even one a killed child left behind.
      for (const auto& e : std::filesystem::directory_iterator(r.path("V")))
        EXPECT_FALSE(e.path().filename().string().ends_with(".korvtmp"))
            << e.path().filename() << " left after the next check, " << label;
    }
  }
}

}  // namespace
