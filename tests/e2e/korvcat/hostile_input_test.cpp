// korvcat against inputs that are not what they should be: a FIFO or a
// folder in place of a file, a file-size limit, a kill in the middle of an
// import that lists new categories, a spreadsheet's idea of a hexadecimal
// cell. Each is refused or done whole, with a message, and a refusal
// changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/product_file.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/root_lock.hpp"
#include "platform/runtime_error.hpp"
#include "support/editor_root.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/snapshot.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

const std::string kProducts = "ACME/koraven.cat";
const std::string kCategories = "ACME/koraven.cgy";

testsupport::ProcessResult korvcat(const TempDir& root, std::vector<std::string> args) {
  testsupport::ProcessOptions o;
  o.args = {"--root", root.path()};
  o.args.insert(o.args.end(), args.begin(), args.end());
  o.timeout_ms = 15000;  // a program waiting on a FIFO would run into it
  return testsupport::run_process(testsupport::built_program("korvcat"), o);
}

// Every entry below the root. The editor lock is left out: an import takes
// it whatever it then does.
std::map<std::string, std::string> snapshot(const TempDir& root) {
  return testsupport::snapshot(root.path(), {"korv_ed.lck"});
}

std::string header_of_products() {
  return "version,tax,desc,usermods,catagory,notes1,notes2,notes3,notes4,notes5,dnldline,cmdline,price,weight,"
         "itemnr,qty,maxperord\r\n";
}

// A whole products row of `desc` in category `cat`.
std::string product_row(const std::string& desc, const std::string& cat) {
  return "x560114,0.00," + desc + ",," + cat + ",,,,,,,,1.00,0.000,0,1,-1\r\n";
}

struct Hostile : ::testing::Test {
  TempDir root;
  void SetUp() override {
    testsupport::make_one_vendor_root(root);
    root.write("good.csv", header_of_products() + product_row("Widget", "New Untitled Category"));
    ASSERT_EQ(korvcat(root, {"import", "ACME", "products", root.file("good.csv")}).exit_code, 0);
  }
};

TEST_F(Hostile, AFileThatIsNotARegularOneIsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    std::string replaced;          // made a FIFO, or a folder when it ends in '/'
    std::vector<std::string> args;
    int exit_code;
    std::string message;           // on standard output for check, else standard error
  };
  const std::string csv = root.file("c.csv");
  const std::vector<Case> cases = {
      {"check, products", kProducts, {"check"}, 1, "koraven.cat: cannot be read: Not a regular file"},
      {"check, categories", kCategories, {"check"}, 1, "koraven.cgy: cannot be read: Not a regular file"},
      {"check, shippers", "ACME/koraven.shp", {"check"}, 1, "koraven.shp: cannot be read: Not a regular file"},
      {"check, payment methods", "ACME/koraven.pay", {"check"}, 1, "koraven.pay: cannot be read: Not a regular file"},
      {"check, vendors", "koraven.vnd", {"check"}, 1, "koraven.vnd: cannot be read: Not a regular file"},
      {"check, qtx.ctl", "qtx.ctl", {"check"}, 1, "qtx.ctl cannot be read: Not a regular file"},
      {"import, categories", kCategories, {"import", "ACME", "products", csv}, 1,
       "koraven.cgy: Not a regular file"},
      {"import, the CSV", "c.csv", {"import", "ACME", "products", csv}, 1, "c.csv: Not a regular file"},
      {"import, the CSV a folder", "c.csv/", {"import", "ACME", "products", csv}, 1, "c.csv: Is a directory"},
      {"export, products", kProducts, {"export", "ACME", "products"}, 1, "koraven.cat: Not a regular file"},
  };
  for (const Case& c : cases) {
    TempDir other;
    testsupport::make_one_vendor_root(other);
    other.write("c.csv", header_of_products() + product_row("Gadget", "New Untitled Category"));
    const bool folder = c.replaced.back() == '/';
    const std::string path = other.file(folder ? c.replaced.substr(0, c.replaced.size() - 1) : c.replaced);
    fs::remove(path);
    ASSERT_TRUE(folder ? fs::create_directory(path) : ::mkfifo(path.c_str(), 0644) == 0) << c.name;
    const auto before = snapshot(other);
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a == csv) a = other.file("c.csv");
    const auto r = korvcat(other, args);
    ASSERT_FALSE(r.timed_out) << c.name;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << ": " << r.out << r.err;
    const std::string& shown = args[0] == "check" ? r.out : r.err;
    EXPECT_NE(shown.find(c.message), std::string::npos) << c.name << ": " << shown;
    EXPECT_EQ(snapshot(other), before) << c.name;
  }
}

TEST_F(Hostile, AFileSizeLimitStopsAnImportWithItsCodeAndChangesNothing) {
  std::string csv = header_of_products();
  for (int i = 0; i < 400; ++i) csv += product_row("Item " + std::to_string(i), "New Untitled Category");
  root.write("big.csv", csv);
  const auto before = snapshot(root);
  // Through prlimit, as a shell's ulimit sets it: the size-limit signal is
  // not ignored for the program, which must ignore it itself.
  testsupport::ProcessOptions o;
  o.args = {"--fsize=100000", testsupport::built_program("korvcat"), "--root", root.path(), "import", "ACME",
            "products", root.file("big.csv")};
  const auto r = testsupport::run_process("/usr/bin/prlimit", o);
  EXPECT_EQ(r.exit_code, 27) << r.err;  // EFBIG
  EXPECT_NE(r.err.find("korvcat: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("koraven.cat: File too large"), std::string::npos) << r.err;
  EXPECT_EQ(snapshot(root), before);
}

// With --add-categories the category list and the products change as one:
// a kill or a full disk at any step leaves both old or both new (once the
// journal is played back, as the editor does at its start).
TEST_F(Hostile, AddCategoriesEndedAtAnyStepLeavesBothFilesOldOrBothNew) {
  root.write("new.csv", header_of_products() + product_row("Chess", "Games") + product_row("Go", "Games") +
                            product_row("Atlas", "Maps"));
  const std::string old_products = root.read(kProducts);
  const std::string old_categories = root.read(kCategories);
  for (const char* variable : {"KORV_CRASH_AFTER", "KORV_FAIL_AFTER"}) {
    bool finished = false;
    int steps = 0;
    for (int n = 0; n < 100 && !finished; ++n, ++steps) {
      root.write(kProducts, old_products);
      root.write(kCategories, old_categories);
      ASSERT_EQ(::chmod(root.file(kCategories).c_str(), 0640), 0);
      testsupport::ProcessOptions o;
      o.args = {"--root", root.path(), "--add-categories", "import", "ACME", "products", root.file("new.csv")};
      o.env = {{variable, std::to_string(n)}};
      const auto r = testsupport::run_process(testsupport::built_program("korvcat"), o);
      finished = r.exit_code == 0;
      catalogue::recover_data_root(root.path() + "/");
      const std::string products = root.read(kProducts);
      const std::string categories = root.read(kCategories);
      const bool old_state = products == old_products && categories == old_categories;
      const bool new_state = products != old_products &&
                             categories == old_categories + "Games\r\nMaps\r\n";
      EXPECT_TRUE(old_state || new_state) << variable << "=" << n << " exit " << r.exit_code << ": " << r.err;
      if (!finished && std::string(variable) == "KORV_FAIL_AFTER") {
        EXPECT_TRUE(old_state) << n;
      }
      if (finished) {
        EXPECT_TRUE(new_state) << n;
      }
      // Nothing is left over, and the list kept its mode.
      EXPECT_FALSE(root.exists(kProducts + "-journal")) << variable << "=" << n;
      for (const auto& e : fs::directory_iterator(root.file("ACME")))
        EXPECT_NE(e.path().extension(), ".korvtmp") << variable << "=" << n << ": " << e.path();
      struct stat st {};
      ASSERT_EQ(::stat(root.file(kCategories).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0640u) << variable << "=" << n;
    }
    EXPECT_TRUE(finished) << variable;
    EXPECT_GT(steps, 5) << variable;  // the loop went through the change's steps
  }
}

// A link planted at the editor's lock, at a journal or at a temporary's old
// fixed name never has korvcat (or the editor's start, which takes the same
// lock and plays back the same journals) write through it: the lock and the
// journal are refused by name, the old name is simply not used.
TEST_F(Hostile, ALinkAtALockJournalOrTemporaryNameIsNeverWrittenThrough) {
  root.write("new.csv", header_of_products() + product_row("Chess", "Games"));
  root.write("home/.profile", "export PATH=/usr/bin\n");
  ASSERT_EQ(::chmod(root.file("home/.profile").c_str(), 0600), 0);
  const std::vector<std::string> import = {"--add-categories", "import", "ACME", "products", root.file("new.csv")};
  const std::string korvdir = root.path() + "/";
  struct Outcome {
    int code;
    std::string message;
  };
  const auto run_korvcat = [&] {
    const auto r = korvcat(root, import);
    return Outcome{r.exit_code, r.err};
  };
  const auto in_editor = [](const std::function<void()>& step) {
    try {
      step();
      return Outcome{0, ""};
    } catch (const platform::RuntimeError& e) {
      return Outcome{e.exit_code(), e.file() + ": " + e.what()};
    }
  };
  struct Case {
    const char* label;
    std::string planted;
    std::function<Outcome()> run;
    int exit_code;
  };
  const std::vector<Case> cases = {
      {"korvcat, the lock", "korv_ed.lck", run_korvcat, 1},
      {"korvcat, the journal", kProducts + "-journal", run_korvcat, 1},
      {"the editor's lock", "korv_ed.lck", [&] { return in_editor([&] { catalogue::lock_data_root(korvdir); }); },
       22},
      {"the editor's journal playback", kProducts + "-journal",
       [&] { return in_editor([&] { catalogue::recover_data_root(korvdir); }); }, 22},
      // Last: the import goes ahead.
      {"korvcat, the category list's temporary", kCategories + ".korvtmp", run_korvcat, 0},
  };
  const std::string products = root.read(kProducts), categories = root.read(kCategories);
  for (const Case& c : cases) {
    const std::string link = root.file(c.planted);
    fs::remove(link);
    ASSERT_EQ(::symlink(root.file("home/.profile").c_str(), link.c_str()), 0) << c.label;
    const Outcome outcome = c.run();
    EXPECT_EQ(outcome.code, c.exit_code) << c.label << ": " << outcome.message;
    if (c.exit_code != 0) {
      EXPECT_NE(outcome.message.find(fs::path(c.planted).filename().string() + ": A symbolic link, not followed"),
                std::string::npos)
          << c.label << ": " << outcome.message;
      EXPECT_EQ(root.read(kProducts), products) << c.label;
      EXPECT_EQ(root.read(kCategories), categories) << c.label;
    }
    EXPECT_EQ(root.read("home/.profile"), "export PATH=/usr/bin\n") << c.label;
    struct stat st {};
    ASSERT_EQ(::stat(root.file("home/.profile").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << c.label;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.label;
    ::unlink(link.c_str());
  }
  EXPECT_EQ(root.read(kCategories), categories + "Games\r\n") << "the import with a link at the old name went ahead";
}

TEST_F(Hostile, ASuccessfulImportSaysWhatItDid) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string table, csv, said;
  };
  const std::vector<Case> cases = {
      {"replace", {}, "products",
       header_of_products() + product_row("A", "New Untitled Category") + product_row("B", ""),
       "ACME products: 2 records, were 1\n"},
      {"append, new categories", {"--append", "--add-categories"}, "products",
       header_of_products() + product_row("C", "Games"), "ACME products: 2 records, were 1; categories: 2, were 1\n"},
      {"categories", {"--append"}, "categories", "catagory\r\nToys\r\n", "ACME categories: 2 records, were 1\n"},
  };
  for (const Case& c : cases) {
    TempDir other;
    testsupport::make_one_vendor_root(other);
    other.write("good.csv", header_of_products() + product_row("Widget", "New Untitled Category"));
    ASSERT_EQ(korvcat(other, {"import", "ACME", "products", other.file("good.csv")}).out,
              "ACME products: 1 record, were 1\n");
    other.write("c.csv", c.csv);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"import", "ACME", c.table, other.file("c.csv")});
    const auto r = korvcat(other, args);
    EXPECT_EQ(r.exit_code, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.said) << c.name;
  }
}

// Hexadecimal cells go out with an x, which a spreadsheet keeps as text; a
// cell a spreadsheet made a number of (leading zeros gone) reads back too.
TEST_F(Hostile, HexadecimalCellsSurviveASpreadsheet) {
  const auto exported = korvcat(root, {"export", "ACME", "paymethods"});
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  EXPECT_NE(exported.out.find("\r\nx560114,x00000000,"), std::string::npos) << exported.out;
  const std::string before = root.read("ACME/koraven.pay");
  struct Case {
    const char* name;
    std::string version, reserved;
  };
  const std::vector<Case> cases = {
      {"as exported", "x560114", "x00000000"},
      {"leading zeros dropped", "560114", "0"},
      {"upper-case mark", "X560114", "X00000000"},
  };
  for (const Case& c : cases) {
    std::string csv = exported.out;
    const std::size_t at = csv.find("\r\nx560114,x00000000,") + 2;
    csv.replace(at, std::string("x560114,x00000000").size(), c.version + "," + c.reserved);
    root.write("p.csv", csv);
    const auto r = korvcat(root, {"import", "ACME", "paymethods", root.file("p.csv")});
    EXPECT_EQ(r.exit_code, 0) << c.name << ": " << r.err;
    EXPECT_EQ(root.read("ACME/koraven.pay"), before) << c.name;
  }
}

TEST_F(Hostile, CheckNamesAProductFileTooBigForItsRecordNumbers) {
  const std::string one = root.read(kProducts);
  ASSERT_EQ(one.size(), catalogue::kProductSize);
  std::string cat;
  cat.reserve((catalogue::kMaxProducts + 1) * catalogue::kProductSize);
  for (std::size_t n = 0; n <= catalogue::kMaxProducts; ++n) {
    cat += one;
    catalogue::put_int16(cat, n * catalogue::kProductSize + catalogue::kItemnrOffset, catalogue::item_number(n));
  }
  root.write(kProducts, cat);
  const auto r = korvcat(root, {"check", "ACME"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("koraven.cat: holds 32768 records, more than the 32767 a file can hold"), std::string::npos)
      << r.out.substr(0, 2000);
  EXPECT_EQ(r.out.find("out of order"), std::string::npos) << r.out.substr(0, 2000);
}

// Bank details another account can get at, and only those: the folders on
// the way count (a closed QTX folder hides a readable daily.txt), and the
// finding names the Linux path and the chmod that mends it. The folders of
// qtx.ctl are under the root: named as the root and the DOS path.
TEST_F(Hostile, CheckFindsTransactionsAnotherAccountCanReach) {
  root.write("qtx.ctl", "ABCDE\r\nQTX\\\r\n\r\nDBF\\\r\n");
  root.write("QTX/daily.txt", "\"header\"\r\n");
  root.write("DBF/CP1ABCDE.dbf", "a table");
  const std::string outer = fs::path(root.path()).parent_path().string();
  const std::string host = root.path();
  struct Case {
    const char* name;
    mode_t outer, root, qtx, daily, dbf, table;
    std::vector<std::string> findings;  // every line of check's output, in order
  };
  const std::string daily = host + "/QTX\\daily.txt (" + host + "/QTX/daily.txt): can be read by every account of this "
                            "machine (chmod o-rwx " + host + "/QTX/daily.txt); it holds bank details";
  const std::string table = host + "/DBF\\CP1ABCDE.dbf (" + host + "/DBF/CP1ABCDE.dbf): can be read by every account of "
                            "this machine (chmod o-rwx " + host + "/DBF/CP1ABCDE.dbf); it holds bank details";
  auto folder = [&](const std::string& name, const std::string& verb, const std::string& what) {
    return host + "/" + name + "\\ (" + host + "/" + name + "/): can be " + verb + " by every account of this machine (chmod "
           "o-rwx " + host + "/" + name + "/); " + what + " bank details";
  };
  const std::vector<Case> cases = {
      {"the data root's folder closed", 0700, 0755, 0755, 0644, 0777, 0644, {}},
      {"the data root closed", 0755, 0700, 0755, 0644, 0777, 0644, {}},
      {"QTX closed, the day readable", 0711, 0711, 0700, 0644, 0700, 0644, {}},
      {"QTX searchable, not listable", 0711, 0711, 0711, 0644, 0700, 0600, {daily}},
      {"everything open",
       0755, 0755, 0755, 0644, 0757, 0604,
       {folder("QTX", "listed", "its transactions hold"), folder("DBF", "listed and changed", "its tables hold"), daily,
        table}},
      {"DBF writable, its table private", 0711, 0711, 0700, 0600, 0733, 0600,
       {folder("DBF", "changed", "its tables hold")}},
      {"owner's alone", 0755, 0755, 0700, 0600, 0700, 0600, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(::chmod(outer.c_str(), c.outer), 0);
    ASSERT_EQ(::chmod(host.c_str(), c.root), 0);
    ASSERT_EQ(::chmod(root.file("QTX").c_str(), c.qtx), 0);
    ASSERT_EQ(::chmod(root.file("QTX/daily.txt").c_str(), c.daily), 0);
    ASSERT_EQ(::chmod(root.file("DBF").c_str(), c.dbf), 0);
    ASSERT_EQ(::chmod(root.file("DBF/CP1ABCDE.dbf").c_str(), c.table), 0);
    const auto r = korvcat(root, {"check"});
    std::string expected;
    for (const std::string& f : c.findings) expected += f + "\n";
    EXPECT_EQ(r.out, expected) << c.name;
    EXPECT_EQ(r.exit_code, c.findings.empty() ? 0 : 1) << c.name;
  }
  ::chmod(outer.c_str(), 0700);
}

}  // namespace
