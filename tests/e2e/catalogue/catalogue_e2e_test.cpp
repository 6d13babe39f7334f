// KORV_ED against the faults that lose catalogue data: a kill in the middle
// of Sort Products, a second editor on the same data root, a vendor file
// changed under an open form, codes listed twice, and a listed code that
// points outside the data root.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/files.hpp"
#include "support/editor_root.hpp"
#include "support/programs.hpp"
#include "support/pty_session.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::Key;
using testsupport::PtyOptions;
using testsupport::PtySession;
using testsupport::TempDir;

constexpr std::size_t kVendorSize = catalogue::kVendorSize;

PtyOptions on_root(const TempDir& root, std::vector<std::string> args = {}) {
  PtyOptions o;
  o.args = std::move(args);
  o.env = {{"KORAVEN", root.path()}};
  o.cwd = root.path();
  return o;
}

std::string korvdir(const TempDir& root) { return root.path() + "/"; }

// A listed vendor with its directory and default files.
void add_vendor(const TempDir& root, const std::string& code, const std::string& name) {
  catalogue::VendorFiles files;
  if (!root.exists("koraven.vnd")) catalogue::create_vendor_file(korvdir(root), true, files);
  catalogue::vendors v;
  v.vendor_name = name;
  v.set_code(code, 11);
  catalogue::append_vendor(korvdir(root), v);
  const std::string fpath = catalogue::vendor_dir(korvdir(root), code);
  platform::make_dir(fpath);
  catalogue::filecheck(files, korvdir(root), fpath, name);
}

// A record only, as another program may write one.
void append_raw(const TempDir& root, const std::string& code, const std::string& name) {
  catalogue::vendors v;
  v.vendor_name = name;
  v.set_code(code, 13);
  catalogue::append_vendor(korvdir(root), v);
}

class CatalogueE2E : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("korv_ed.hlp", platform::read_file(testsupport::source_file("data/korv_ed.hlp"))); }

  // Title screen, then past the vendor pick list (Esc) when one shows.
  static void to_menu(PtySession& s, bool pick_list) {
    using testsupport::AfterBanner;
    ASSERT_TRUE(testsupport::pass_banner(s, pick_list ? AfterBanner::VendorList : AfterBanner::MenuBar));
  }
  static void menu(PtySession& s, char bar, char item, const std::string& shows) {
    s.alt(bar);
    s.wait_quiet();
    s.type(std::string(1, item));
    ASSERT_TRUE(s.wait_for_text(shows)) << s.dump();
    s.wait_quiet();
  }
  static void quit(PtySession& s) { testsupport::quit_editor(s); }
  // Sort Products from the menu bar; the moment it was chosen.
  static std::chrono::steady_clock::time_point start_sort(PtySession& s) {
    s.alt('p');
    s.wait_quiet();
    s.type("s");
    return std::chrono::steady_clock::now();
  }
  // Until the sort's journal appears beside BIG's catalogue, 20 seconds at most.
  void wait_for_journal(std::chrono::steady_clock::time_point start) const {
    while (!dir.exists("BIG/koraven.cat-journal") &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
      std::this_thread::yield();
  }

  TempDir dir;
};

// ---- Sort Products killed at several points ----

std::string shuffled_catalogue(std::size_t count) {
  std::mt19937 random(4711);
  std::string bytes;
  bytes.reserve(count * catalogue::kProductSize);
  for (std::size_t i = 0; i < count; ++i) {
    catalogue::Products p = catalogue::new_product(static_cast<std::int16_t>(i + 1));
    p.catagory = "Category " + std::to_string(random() % 300);
    p.desc = "Product " + std::to_string(random());
    bytes += p.encode();
  }
  return bytes;
}

// Vendor BIG with a full catalogue in no order: its bytes, and what a
// finished sort leaves (from the same code on a copy).
struct SortInput {
  std::string old_bytes, sorted;
};
SortInput add_unsorted_vendor(const TempDir& dir) {
  add_vendor(dir, "BIG", "Big");
  SortInput in;
  in.old_bytes = shuffled_catalogue(catalogue::kMaxProducts);
  dir.write("sorted/koraven.cat", in.old_bytes);
  catalogue::SortProduct(dir.file("sorted/koraven.cat"));
  in.sorted = dir.read("sorted/koraven.cat");
  return in;
}

TEST_F(CatalogueE2E, SortProductsKilledAnywhereLeavesTheOldOrTheSortedCatalogue) {
  const auto [old_bytes, sorted] = add_unsorted_vendor(dir);
  ASSERT_NE(sorted, old_bytes);

  // Milliseconds after the command; -1: the moment the journal appears;
  // -2: once the sort is done and its journal gone.
  int saw_old = 0, saw_sorted = 0;
  for (int delay : {-1, -1, 0, 20, 60, 120, 250, 500, -2}) {
    dir.write("BIG/koraven.cat", old_bytes);
    {
      PtySession s(testsupport::built_program("korv_ed"), on_root(dir, {"BIG"}));
      ASSERT_NO_FATAL_FAILURE(to_menu(s, false));
      const auto start = start_sort(s);
      if (delay == -1) {
        wait_for_journal(start);
      } else if (delay == -2) {
        while ((dir.exists("BIG/koraven.cat-journal") || dir.read("BIG/koraven.cat") != sorted) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
      }
      ::kill(s.pid(), SIGKILL);
      EXPECT_EQ(s.wait_exit(10000), 128 + SIGKILL);
    }
    // The next start puts back what the kill left half done.
    {
      PtySession s(testsupport::built_program("korv_ed"), on_root(dir, {"BIG"}));
      ASSERT_NO_FATAL_FAILURE(to_menu(s, false));
      quit(s);
    }
    const std::string now = dir.read("BIG/koraven.cat");
    EXPECT_TRUE(now == old_bytes || now == sorted) << "a mixed catalogue after a kill at " << delay << " ms";
    EXPECT_FALSE(dir.exists("BIG/koraven.cat-journal"));
    saw_old += now == old_bytes;
    saw_sorted += now == sorted;
  }
  EXPECT_GT(saw_old, 0);     // the kills at the journal undid the sort
  EXPECT_GT(saw_sorted, 0);  // the late ones came after it
}

TEST_F(CatalogueE2E, ALineDroppedDuringTheSortLetsItFinishFirst) {
  const auto [old_bytes, sorted] = add_unsorted_vendor(dir);
  dir.write("BIG/koraven.cat", old_bytes);
  PtySession s(testsupport::built_program("korv_ed"), on_root(dir, {"BIG"}));
  ASSERT_NO_FATAL_FAILURE(to_menu(s, false));
  wait_for_journal(start_sort(s));
  ASSERT_TRUE(dir.exists("BIG/koraven.cat-journal")) << "the sort never began writing";
  // The change is under way: the hang-up waits for it, with no restart needed.
  s.hang_up();
  EXPECT_EQ(s.wait_exit(10000), 128 + SIGHUP);
  EXPECT_EQ(dir.read("BIG/koraven.cat"), sorted);
  EXPECT_FALSE(dir.exists("BIG/koraven.cat-journal"));
}

// ---- One editor per data root ----

TEST_F(CatalogueE2E, ASecondEditorSaysWhoHoldsTheRootAndEnds) {
  add_vendor(dir, "BOOKS", "Books");
  auto first = std::make_unique<PtySession>(testsupport::built_program("korv_ed"), on_root(dir));
  ASSERT_TRUE(first->wait_for_text("E D I T O R")) << first->dump();
  {
    PtySession second(testsupport::built_program("korv_ed"), on_root(dir));
    EXPECT_EQ(second.wait_exit(), 1);
    second.pump(50);
    EXPECT_NE(second.output().find("being edited by process " + std::to_string(first->pid())), std::string::npos)
        << second.output();
    EXPECT_EQ(second.output().find('\x1b'), std::string::npos) << "drew on the screen";
  }
  // The viewer is not kept out.
  dir.write("hello.msg", "Hello\r\n");
  {
    PtyOptions o = on_root(dir, {dir.file("hello.msg")});
    PtySession viewer(testsupport::built_program("telshow"), o);
    EXPECT_EQ(viewer.wait_exit(), 0);
  }
  // A holder that was killed leaves nothing that blocks.
  ::kill(first->pid(), SIGKILL);
  first->wait_exit();
  first.reset();
  PtySession third(testsupport::built_program("korv_ed"), on_root(dir));
  ASSERT_NO_FATAL_FAILURE(to_menu(third, true));
  quit(third);
}

TEST_F(CatalogueE2E, TheSingleCatalogueHasOneEditorToo) {
  TempDir drive;
  drive.write("korvprod/korv_ed.hlp", platform::read_file(testsupport::source_file("data/korv_ed.hlp")));
  PtyOptions o;
  o.env = {{"KORAVEN", std::nullopt}, {"KORV_DRIVE_C", drive.path()}};
  PtySession first(testsupport::built_program("tova_ed"), o);
  ASSERT_TRUE(first.wait_for_text("P R O D U C T")) << first.dump();
  PtySession second(testsupport::built_program("tova_ed"), o);
  EXPECT_EQ(second.wait_exit(), 1);
  second.pump(50);
  EXPECT_NE(second.output().find("tova_ed: the data root \\korvprod\\ is being edited by process " +
                                 std::to_string(first.pid())),
            std::string::npos)
      << second.output();
  // A full-mode editor on another root is not kept out.
  add_vendor(dir, "BOOKS", "Books");
  PtySession other(testsupport::built_program("korv_ed"), on_root(dir));
  ASSERT_NO_FATAL_FAILURE(to_menu(other, true));
  quit(other);
}

// ---- The vendor file changed under the Edit Vendor form ----

TEST_F(CatalogueE2E, EditVendorRefusesToSaveOntoAVendorThatMoved) {
  add_vendor(dir, "BOOKS", "Books");
  add_vendor(dir, "GAMES", "Games");
  add_vendor(dir, "SOFT", "Soft");
  PtySession s(testsupport::built_program("korv_ed"), on_root(dir));
  ASSERT_NO_FATAL_FAILURE(to_menu(s, true));
  menu(s, 'v', 'e', " Select a Vendor ");
  s.press(Key::Down);
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_for_text(" Editing : GAMES ")) << s.dump();
  // Meanwhile BOOKS leaves the file (as an older editor would remove it).
  catalogue::remove_vendor(korvdir(dir), 1);
  const std::string moved = dir.read("koraven.vnd");
  s.press(Key::Tab);
  s.press(Key::Tab);
  s.type("\x19");  // Ctrl+Y empties the name
  s.type("Games renamed");
  s.function_key(10);
  ASSERT_TRUE(s.wait_for_text("is no longer")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains("Editing : GAMES"); })) << s.dump();
  quit(s);
  EXPECT_EQ(dir.read("koraven.vnd"), moved);
  auto games = catalogue::find_vendor(korvdir(dir), "GAMES");
  ASSERT_TRUE(games);
  EXPECT_EQ(games->record.vendor_name, "Games");
  EXPECT_TRUE(catalogue::find_vendor(korvdir(dir), "SOFT"));
}

// ---- New Vendor with a code already listed ----

TEST_F(CatalogueE2E, NewVendorRefusesAListedCodeAndKeepsTheForm) {
  add_vendor(dir, "BOOKS", "Books");
  const std::string before = dir.read("koraven.vnd");
  PtySession s(testsupport::built_program("korv_ed"), on_root(dir));
  ASSERT_NO_FATAL_FAILURE(to_menu(s, true));
  menu(s, 'v', 'n', " Create New Vendor ");
  s.type("books");
  s.function_key(10);
  ASSERT_TRUE(s.wait_for_text("is already listed.")) << s.dump();
  s.press(Key::Enter);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains("is already listed."); })) << s.dump();
  EXPECT_TRUE(s.screen_contains(" Create New Vendor ")) << s.dump();
  // The focus is back on the code: a new one saves.
  s.type("\x19");
  s.type("games");
  s.function_key(10);
  ASSERT_TRUE(s.wait_until([&] { return !s.screen_contains(" Create New Vendor "); })) << s.dump();
  quit(s);
  const std::string after = dir.read("koraven.vnd");
  ASSERT_EQ(after.size(), before.size() + kVendorSize);
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_TRUE(dir.exists("GAMES/koraven.cat"));
}

// ---- A listed code that climbs out of the data root ----

TEST_F(CatalogueE2E, AListedCodeOutsideTheRootIsShownButNeverUsed) {
  add_vendor(dir, "GOOD", "Good");
  append_raw(dir, "../outside", "Outside");
  const std::string products = shuffled_catalogue(5);
  dir.write("../outside/koraven.cat", products);
  dir.write("../outside/koraven.cgy", "Secret\r\n");
  for (bool on_command_line : {true, false}) {
    PtySession s(testsupport::built_program("korv_ed"),
                 on_root(dir, on_command_line ? std::vector<std::string>{"../outside"} : std::vector<std::string>{}));
    ASSERT_TRUE(s.wait_for_text("E D I T O R")) << s.dump();
    s.press(Key::Enter);
    if (!on_command_line) {
      ASSERT_TRUE(s.wait_for_text(" Select a Vendor ")) << s.dump();
      EXPECT_TRUE(s.wait_for_text("../outside")) << s.dump();
      s.press(Key::Down);
      s.press(Key::Enter);
    }
    ASSERT_TRUE(s.wait_for_text("cannot be selected or edited.")) << s.dump();
    s.press(Key::Enter);
    if (on_command_line) {
      ASSERT_TRUE(s.wait_for_text(" Select a Vendor ")) << s.dump();
      s.press(Key::Esc);
    }
    s.wait_quiet();
    // No vendor became active: the Products menu (Sort Products) stays shut.
    s.alt('p');
    s.wait_quiet();
    EXPECT_FALSE(s.screen_contains("Sort Products")) << s.dump();
    s.press(Key::Esc);
    quit(s);
  }
  EXPECT_EQ(dir.read("../outside/koraven.cat"), products);
  EXPECT_EQ(dir.read("../outside/koraven.cgy"), "Secret\r\n");
}

}  // namespace
