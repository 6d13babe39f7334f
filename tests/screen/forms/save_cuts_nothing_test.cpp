// Every record screen, saved after one number was typed, on a record whose
// text fills its bytes with no terminating zero, in a file that ends with
// half a record: the number changes, the full text and the half record stay
// to the byte; and a kill, a full disk or a hang-up at any step of the save
// leaves the old file or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/product_file.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "editor/editor_state.hpp"
#include "platform/io_faults.hpp"
#include "platform/runtime_error.hpp"
#include "screens/product_form.hpp"
#include "screens/ship_pay_forms.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using tui::Event;

std::vector<Event> tabs_then_type(int tabs, std::string_view text) {
  std::vector<Event> events(static_cast<std::size_t>(tabs), tui::key(keys::kTab));
  for (const Event& e : tui::type(text)) events.push_back(e);
  events.push_back(tui::key(keys::kF10));
  return events;
}

// What each kind puts in the file, where its full text lies, and which
// number the script types into.
template <class R>
struct Kind;

template <>
struct Kind<catalogue::shippers> {
  static constexpr std::size_t kSize = catalogue::kShipperSize;
  static constexpr std::size_t kTextAt = 0, kTextSize = 51;  // the method
  static const screens::RecordScreen<catalogue::shippers>& screen() { return screens::kShipperScreen; }
  static storage::RecordFile open(std::string_view path) { return catalogue::open_shippers(path); }
  static catalogue::shippers record() { return catalogue::new_shipper(); }
  static void point_at(editor::EditorState& st, const std::string& path) { st.files.shipfile = path; }
  static std::vector<Event> script() { return tabs_then_type(1, "7"); }  // the first price
  static float typed(const catalogue::shippers& r) { return r.pricea; }
};

template <>
struct Kind<catalogue::paymethods> {
  static constexpr std::size_t kSize = catalogue::kPaymethodSize;
  static constexpr std::size_t kTextAt = 7, kTextSize = 61;  // the name
  static const screens::RecordScreen<catalogue::paymethods>& screen() { return screens::kPaymethodScreen; }
  static storage::RecordFile open(std::string_view path) { return catalogue::open_paymethods(path); }
  static catalogue::paymethods record() {
    catalogue::paymethods p = catalogue::new_paymethod("x");
    p.cardfmt = "CC";
    p.clearbd = 1;
    return p;
  }
  static void point_at(editor::EditorState& st, const std::string& path) { st.files.payfile = path; }
  static std::vector<Event> script() { return tabs_then_type(1, "7"); }  // the credit limit
  static float typed(const catalogue::paymethods& r) { return r.creditlimit; }
};

template <>
struct Kind<catalogue::Products> {
  static constexpr std::size_t kSize = catalogue::kProductSize;
  static constexpr std::size_t kTextAt = 68, kTextSize = 81;  // User Mods, wider than its field
  static const screens::RecordScreen<catalogue::Products>& screen() { return screens::kProductScreen; }
  static storage::RecordFile open(std::string_view path) { return catalogue::open_products(path); }
  static catalogue::Products record() {
    catalogue::Products p = catalogue::new_product(1);
    p.catagory = "Books";  // listed: the Category row lets the focus go
    return p;
  }
  static void point_at(editor::EditorState& st, const std::string& path) {
    st.files.prodfile = path;
    st.files.catagories = {"Books"};
  }
  static std::vector<Event> script() { return tabs_then_type(10, "7"); }  // the price
  static float typed(const catalogue::Products& r) { return r.price; }
};

namespace faults = platform::io_faults;

constexpr int kHangUpExit = 129;
extern "C" void hang_up_exit(int) { ::_exit(kHangUpExit); }

template <class R>
class SaveCutsNothing : public testing::Test {
 protected:
  // The record with its text filling its bytes, then half a record.
  SaveCutsNothing() {
    using K = Kind<R>;
    std::string raw = K::record().encode();
    raw.replace(K::kTextAt, K::kTextSize, std::string(K::kTextSize, 'N'));
    old_bytes = raw + tail;
  }

  // The screen on record 0 of the file as it stands: the script types the
  // number and saves.
  void save() {
    using K = Kind<R>;
    editor::EditorState st;
    st.korvdir = dir.path() + "/";
    K::point_at(st, dir.file("records"));
    tui::ScriptTerminal term;
    tui::Ui ui(term);
    term.add(K::script());
    storage::RecordFile file = K::open(dir.file("records"));
    screens::edit_record(K::screen(), st, ui, file, 0);
    file.close();
  }

  testsupport::TempDir dir;
  const std::string tail = std::string(Kind<R>::kSize / 2, 'q');
  std::string old_bytes;
};

using RecordKinds = testing::Types<catalogue::shippers, catalogue::paymethods, catalogue::Products>;
TYPED_TEST_SUITE(SaveCutsNothing, RecordKinds);

TYPED_TEST(SaveCutsNothing, FromAFullTextOrAPartialRecord) {
  using K = Kind<TypeParam>;
  this->dir.write("records", this->old_bytes);
  this->save();

  const std::string after = this->dir.read("records");
  ASSERT_EQ(after.size(), K::kSize + this->tail.size());
  EXPECT_EQ(after.substr(K::kTextAt, K::kTextSize), std::string(K::kTextSize, 'N'));
  EXPECT_FLOAT_EQ(K::typed(TypeParam::decode(after.substr(0, K::kSize))), 7);
  EXPECT_EQ(after.substr(K::kSize), this->tail);
}

TYPED_TEST(SaveCutsNothing, AKillAFullDiskOrAHangUpAtAnyStepLeavesTheOldFileOrTheNew) {
  testsupport::TempDir& root = this->dir;
  const std::string& before = this->old_bytes;
  root.write("records", before);
  faults::clear();
  this->save();
  const int steps = faults::steps_taken();
  faults::clear();
  const std::string new_bytes = root.read("records");
  ASSERT_NE(new_bytes, before);
  ASSERT_GT(steps, 0);

  for (int n = 0; n < steps; ++n) {
    root.write("records", before);
    const int killed = testsupport::run_in_child([&] {
      faults::crash_after(n);
      this->save();
    });
    EXPECT_EQ(killed, faults::kCrashExit) << "step " << n;
    std::string now = root.read("records");
    EXPECT_TRUE(now == before || now == new_bytes) << "a mix after a kill at step " << n;

    for (int err : {ENOSPC, EIO}) {
      root.write("records", before);
      faults::fail_step_after(n, err);
      EXPECT_THROW(this->save(), platform::RuntimeError) << "step " << n;
      faults::clear();
      EXPECT_EQ(root.read("records"), before) << "changed by a failure at step " << n;
    }

    root.write("records", before);
    const int hung_up = testsupport::run_in_child([&] {
      ::signal(SIGHUP, hang_up_exit);
      faults::raise_after(n, SIGHUP);
      this->save();
    });
    EXPECT_EQ(hung_up, kHangUpExit) << "step " << n;
    now = root.read("records");
    EXPECT_TRUE(now == before || now == new_bytes) << "a mix after a hang-up at step " << n;
  }
}

}  // namespace
