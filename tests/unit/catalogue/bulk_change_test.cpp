// Every bulk change of a record file is all or nothing. Each operation runs
// once to learn its file steps; then, for every step n, it is run again and
//  - ended there as a kill would (in a child process), after which the file
//    is opened as the next start opens it: the old records or the new ones;
//  - failed there as a full disk fails it: the old records at once;
//  - hit by a hang-up there: the change still finishes before the program
//    ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue_fixture.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "storage/record_file.hpp"
#include "storage/staged_change.hpp"
#include "support/child_process.hpp"

namespace {

using namespace catalogue;
namespace faults = platform::io_faults;

constexpr int kHangUpExit = 129;

Products product(const std::string& cat, const std::string& desc, std::int16_t itemnr) {
  Products p = new_product(itemnr);
  p.catagory = cat;
  p.desc = desc;
  return p;
}

std::string some_products() {
  return cattest::join_records(std::vector<Products>{
      product("Toys", "b", 5), product("books", "a", 1), product("Toys", "a", 9),
      product("Books", "c", 2), product("", "z", 3), product("Games", "q", 4),
      product("toys", "c", 7)});
}

// Enough products for the new records to be written a megabyte at a time,
// in reverse order so that a sort moves every one; and the same sorted.
constexpr int kProductsOfMegabytes = 5000;

std::string products_of_megabytes(bool sorted) {
  std::vector<Products> list;
  for (int i = 0; i < kProductsOfMegabytes; ++i) {
    const int n = sorted ? i + 1 : kProductsOfMegabytes - i;
    list.push_back(product("Toys", "item " + std::to_string(100000 + n), static_cast<std::int16_t>(sorted ? n : 7)));
  }
  return cattest::join_records(list);
}

std::string some_shippers() {
  std::vector<shippers> list;
  for (const char* name : {"UPS RED", "FEDX", "pound", "UPS", "Air"}) {
    shippers s = new_shipper();
    s.method = name;
    list.push_back(s);
  }
  return cattest::join_records(list);
}

std::string some_paymethods() {
  std::vector<paymethods> list;
  for (const char* name : {"Visa", "check", "Cash", "QTX"}) list.push_back(new_paymethod(name));
  return cattest::join_records(list);
}

std::string some_vendors() {
  std::vector<vendors> list{vendor_header()};
  for (const char* code : {"BOOKS", "GAMES", "SOFT"}) {
    vendors v;
    v.vendor_name = std::string("Vendor ") + code;
    v.set_code(code, 17);
    list.push_back(v);
  }
  return cattest::join_records(list);
}

struct BulkCase {
  std::string what;
  std::string file;
  std::string old_bytes;
  std::function<void(const std::string& root)> run;
  std::string new_bytes = {};  // what a clean run must leave, where a case says
};

// Runs `op` on the open file `name` below `root`.
template <typename Op>
std::function<void(const std::string&)> on_open(const std::string& name, std::size_t size, Op op) {
  return [=](const std::string& root) {
    storage::RecordFile f = storage::RecordFile::open(root + name, size);
    op(f);
    f.close();
  };
}

std::vector<BulkCase> cases() {
  const std::string cat = "koraven.cat";
  return {
      {"sort products", cat, some_products(), [](const std::string& r) { SortProduct(r + "koraven.cat"); }},
      {"sort products, written in pieces", cat, products_of_megabytes(false),
       [](const std::string& r) { SortProduct(r + "koraven.cat"); }, products_of_megabytes(true)},
      {"renumber products", cat, some_products(), [](const std::string& r) { renum_prod(r + "koraven.cat"); }},
      {"insert product at 0", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { Insert_Product(f, 0); })},
      {"insert product at 3", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { Insert_Product(f, 3); })},
      {"append product", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { Insert_Product(f, 7); })},
      {"delete product 0", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { Delete_Product(f, 0); })},
      {"delete product 3", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { Delete_Product(f, 3); })},
      {"delete last product", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { Delete_Product(f, 6); })},
      {"rename a category in the products", cat, some_products(),
       on_open(cat, kProductSize,
               [](storage::RecordFile& f) { carry_category_rename(f, "toys", "Games"); })},
      {"delete a category's products", cat, some_products(),
       on_open(cat, kProductSize, [](storage::RecordFile& f) { delete_category_products(f, "BOOKS"); })},
      {"sort shippers", "koraven.shp", some_shippers(),
       [](const std::string& r) { Sortshippers(r + "koraven.shp"); }},
      {"insert shipper at 2", "koraven.shp", some_shippers(),
       on_open("koraven.shp", kShipperSize, [](storage::RecordFile& f) { insert_shipper(f, 2); })},
      {"sort payment methods", "koraven.pay", some_paymethods(),
       [](const std::string& r) { Sortpaymeth(r + "koraven.pay"); }},
      {"delete payment method 1", "koraven.pay", some_paymethods(),
       on_open("koraven.pay", kPaymethodSize, [](storage::RecordFile& f) { delete_paymethod(f, 1); })},
      {"remove vendor 1 of 3", "koraven.vnd", some_vendors(),
       [](const std::string& r) { remove_vendor(r, 1); }},
      {"append a vendor", "koraven.vnd", some_vendors(),
       [](const std::string& r) {
         vendors v;
         v.vendor_name = "Vendor NEW";
         v.set_code("NEW", 3);
         append_vendor(r, v);
       }},
  };
}

extern "C" void hang_up_exit(int) { ::_exit(kHangUpExit); }

class BulkChange : public ::testing::Test, public cattest::Root {
 protected:
  void TearDown() override { faults::clear(); }

  // Opens the file as the next start would (playing back any journal).
  void next_start(const BulkCase& c) { storage::RecordFile::open(path(c.file), 1).close(); }
  bool journal_left(const BulkCase& c) const { return dir.exists(c.file + "-journal"); }

  // The new bytes and the number of file steps of one clean run.
  std::string clean_run(const BulkCase& c, int& steps) {
    dir.write(c.file, c.old_bytes);
    faults::clear();
    c.run(root());
    steps = faults::steps_taken();
    faults::clear();
    return dir.read(c.file);
  }
};

TEST_F(BulkChange, AKillAtAnyStepLeavesTheOldRecordsOrTheNewOnes) {
  for (const BulkCase& c : cases()) {
    int steps = 0;
    const std::string new_bytes = clean_run(c, steps);
    ASSERT_NE(new_bytes, c.old_bytes) << c.what;
    if (!c.new_bytes.empty()) {
      ASSERT_TRUE(new_bytes == c.new_bytes) << c.what << ": not the expected records";
    }
    ASSERT_FALSE(journal_left(c)) << c.what;
    bool saw_old = false;
    for (int n = 0; n < steps; ++n) {
      dir.write(c.file, c.old_bytes);
      int status = testsupport::run_in_child([&] {
        faults::crash_after(n);
        c.run(root());
      });
      ASSERT_EQ(status, faults::kCrashExit) << c.what << ", step " << n;
      next_start(c);
      const std::string now = dir.read(c.file);
      EXPECT_TRUE(now == c.old_bytes || now == new_bytes) << c.what << ": a mix after a kill at step " << n;
      EXPECT_FALSE(journal_left(c)) << c.what << ", step " << n;
      saw_old |= now == c.old_bytes;
    }
    // Removing the journal is the last step and the one that makes the
    // change count, so a kill at any step, that one included, finds the
    // journal and undoes the change.
    EXPECT_TRUE(saw_old) << c.what;
  }
}

TEST_F(BulkChange, AFullDiskAtAnyStepKeepsTheOldRecords) {
  for (const BulkCase& c : cases()) {
    int steps = 0;
    clean_run(c, steps);
    for (int n = 0; n < steps; ++n) {
      for (int err : {ENOSPC, EIO}) {
        dir.write(c.file, c.old_bytes);
        faults::fail_step_after(n, err);
        try {
          c.run(root());
          ADD_FAILURE() << c.what << ": no error from failing step " << n;
        } catch (const platform::RuntimeError& e) {
          EXPECT_EQ(e.exit_code(), err) << c.what << ", step " << n;
        }
        faults::clear();
        EXPECT_EQ(dir.read(c.file), c.old_bytes) << c.what << ": changed by a failure at step " << n;
        next_start(c);
        EXPECT_EQ(dir.read(c.file), c.old_bytes) << c.what << ", step " << n;
        EXPECT_FALSE(journal_left(c)) << c.what << ", step " << n;
      }
    }
  }
}

TEST_F(BulkChange, AHangUpAtAnyStepLetsTheChangeFinishFirst) {
  for (const BulkCase& c : cases()) {
    int steps = 0;
    const std::string new_bytes = clean_run(c, steps);
    for (int n = 0; n < steps; ++n) {
      dir.write(c.file, c.old_bytes);
      int status = testsupport::run_in_child([&] {
        ::signal(SIGHUP, hang_up_exit);
        faults::raise_after(n, SIGHUP);
        c.run(root());
      });
      EXPECT_EQ(status, kHangUpExit) << c.what << ", step " << n;
      EXPECT_EQ(dir.read(c.file), new_bytes) << c.what << ": unfinished after a hang-up at step " << n;
      EXPECT_FALSE(journal_left(c)) << c.what << ", step " << n;
    }
  }
}

TEST_F(BulkChange, AKillDuringThePlaybackIsPlayedBackAgain) {
  const BulkCase c = cases()[0];
  int steps = 0;
  clean_run(c, steps);
  for (int k = 0; k < steps; ++k) {
    dir.write(c.file, c.old_bytes);
    testsupport::run_in_child([&] {
      faults::crash_after(k);
      c.run(root());
    });
    if (!journal_left(c)) continue;
    // A journal that names bytes to put back: end the playback at each step.
    const std::string journal = dir.read(c.file + "-journal");
    const std::string mixed = dir.read(c.file);
    for (int m = 0;; ++m) {
      dir.write(c.file, mixed);
      dir.write(c.file + "-journal", journal);
      int status = testsupport::run_in_child([&] {
        faults::crash_after(m);
        next_start(c);
      });
      next_start(c);
      EXPECT_EQ(dir.read(c.file), c.old_bytes) << "kill at step " << k << ", playback ended at " << m;
      EXPECT_FALSE(journal_left(c));
      if (status == 0) break;
    }
  }
}

TEST_F(BulkChange, AFileSharedThroughALinkIsChangedAndRecoveredWhereItLives) {
  dir.write("shared/koraven.cat", some_products());
  ASSERT_EQ(::symlink("shared/koraven.cat", path("koraven.cat").c_str()), 0);
  int steps = 0;
  faults::clear();
  SortProduct(path("koraven.cat"));
  steps = faults::steps_taken();
  const std::string sorted = dir.read("shared/koraven.cat");
  ASSERT_NE(sorted, some_products());
  bool saw_journal = false;
  for (int n = 0; n < steps; ++n) {
    dir.write("shared/koraven.cat", some_products());
    testsupport::run_in_child([&] {
      faults::crash_after(n);
      SortProduct(path("koraven.cat"));
    });
    EXPECT_FALSE(dir.exists("koraven.cat-journal"));
    saw_journal |= dir.exists("shared/koraven.cat-journal");
    // Whichever name opens it next finds the journal.
    storage::RecordFile::open(path(n % 2 ? "koraven.cat" : "shared/koraven.cat"), kProductSize).close();
    const std::string now = dir.read("shared/koraven.cat");
    EXPECT_TRUE(now == some_products() || now == sorted) << "step " << n;
    struct stat st {};
    ASSERT_EQ(::lstat(path("koraven.cat").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
  }
  EXPECT_TRUE(saw_journal);
}

TEST_F(BulkChange, ADamagedJournalIsThrownAwayUnplayed) {
  dir.write("koraven.cat", some_products());
  for (std::string journal : {std::string(), std::string("KORVJNL1"), std::string(200, 'x')}) {
    dir.write("koraven.cat-journal", journal);
    storage::RecordFile::open(path("koraven.cat"), kProductSize).close();
    EXPECT_EQ(dir.read("koraven.cat"), some_products());
    EXPECT_FALSE(dir.exists("koraven.cat-journal"));
  }
}

TEST_F(BulkChange, NothingToChangeWritesNothing) {
  dir.write("koraven.cat", some_products());
  renum_prod(path("koraven.cat"));
  faults::clear();
  renum_prod(path("koraven.cat"));
  EXPECT_EQ(faults::steps_taken(), 0);
  // A change of every byte to what is there already: not even a journal.
  const std::string same = dir.read("koraven.cat");
  storage::RecordFile f = storage::RecordFile::open(path("koraven.cat"), kProductSize);
  storage::change_all_or_nothing(f, {storage::Patch{0, same}}, same.size());
  f.close();
  EXPECT_EQ(faults::steps_taken(), 0);
  EXPECT_EQ(dir.read("koraven.cat"), same);
}

// A change made in two passes writes only what its first pass planned and
// journaled: other bytes are refused and the file is rolled back.
TEST_F(BulkChange, AStagedChangeRefusesBytesItDidNotPlan) {
  const std::string old_bytes = some_products();
  dir.write("koraven.cat", old_bytes);
  const std::string planned(2 * kProductSize, 'p');
  const std::string other(2 * kProductSize, 'o');
  storage::RecordFile f = storage::RecordFile::open(path("koraven.cat"), kProductSize);
  {
    storage::StagedChange change(f);
    change.plan(0, planned);
    change.plan(planned.size(), planned);
    ASSERT_TRUE(change.begin(old_bytes.size()));
    change.write(0, planned);
    EXPECT_THROW(change.write(planned.size(), other), std::logic_error);
  }
  f.close();
  EXPECT_EQ(dir.read("koraven.cat"), old_bytes);
  EXPECT_FALSE(dir.exists("koraven.cat-journal"));
}

}  // namespace
