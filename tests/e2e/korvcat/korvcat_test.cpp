// korvcat against a real data root: CSV as spreadsheets write it, the round
// trip byte for byte, an import that fails or is refused changes nothing,
// the faults check finds, and what a killed change left, which export and
// check play back unless another program holds the root.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/product_record.hpp"
#include "catalogue/root_lock.hpp"
#include "catalogue/vendor_file.hpp"
#include "platform/io_faults.hpp"
#include "support/child_process.hpp"
#include "support/editor_root.hpp"
#include "support/process.hpp"
#include "support/programs.hpp"
#include "support/temp_dir.hpp"

namespace {

using testsupport::TempDir;

testsupport::ProcessResult korvcat(const TempDir& root, std::vector<std::string> args) {
  testsupport::ProcessOptions o;
  o.args = {"--root", root.path()};
  o.args.insert(o.args.end(), args.begin(), args.end());
  return testsupport::run_process(testsupport::built_program("korvcat"), o);
}

const std::string kProducts = "ACME/koraven.cat";

struct RootFixture : ::testing::Test {
  TempDir root;
  void SetUp() override {
    testsupport::make_one_vendor_root(root);
    root.write("in.csv",
               "desc,catagory,price,weight,qty,notes1\r\n"
               "\"Modem, 2400\",New Untitled Category,24.50,1.6,4,\"He said \"\"fast\"\"\"\r\n"
               "Caf\xC3\xA9,,5.25,0.4,-1,\"two, lines\"\r\n");
    const auto r = korvcat(root, {"--defaults", "import", "ACME", "products", root.file("in.csv")});
    ASSERT_EQ(r.exit_code, 0) << r.err;
  }
};

TEST_F(RootFixture, ImportStoresTheRowsAndExportGivesThemBackAsCsv) {
  const std::string cat = root.read(kProducts);
  ASSERT_EQ(cat.size(), 2 * catalogue::kProductSize);
  const catalogue::Products first = catalogue::Products::decode(cat.substr(0, catalogue::kProductSize));
  const catalogue::Products second = catalogue::Products::decode(cat.substr(catalogue::kProductSize));
  EXPECT_EQ(first.desc, "Modem, 2400");
  EXPECT_EQ(first.notes[0], "He said \"fast\"");
  EXPECT_FLOAT_EQ(first.price, 24.5f);
  EXPECT_EQ(first.itemnr, 1);
  EXPECT_EQ(second.desc, "Caf\x82");  // code page 437
  EXPECT_EQ(second.itemnr, 2);
  EXPECT_EQ(second.usermods, "");    // a column left out keeps a new record's value
  EXPECT_EQ(second.maxperord, -1);

  const auto out = korvcat(root, {"export", "ACME", "products"});
  ASSERT_EQ(out.exit_code, 0) << out.err;
  EXPECT_NE(out.out.find("\"Modem, 2400\""), std::string::npos);
  EXPECT_NE(out.out.find("\"He said \"\"fast\"\"\""), std::string::npos);
  EXPECT_NE(out.out.find("Caf\xC3\xA9"), std::string::npos);
  EXPECT_NE(out.out.find(",24.50,1.600,1,4,-1\r\n"), std::string::npos);
}

TEST_F(RootFixture, ExportThenImportGivesBackEveryFileByteForByte) {
  // Bytes no field shows: garbage after a text's zero, odd reals.
  std::string cat = root.read(kProducts);
  cat[7 + 20] = 'Z';           // after desc's zero
  cat[602] = '\x01';           // price's lowest bits
  root.write(kProducts, cat);
  for (std::string table : {"products", "categories", "shippers", "paymethods"}) {
    const std::string file = std::string("ACME/") +
                             (table == "products" ? "koraven.cat" : table == "categories" ? "koraven.cgy"
                                                    : table == "shippers" ? "koraven.shp" : "koraven.pay");
    const std::string before = root.read(file);
    const auto out = korvcat(root, {"export", "ACME", table});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    root.write(table + ".csv", out.out);
    const auto in = korvcat(root, {"import", "ACME", table, root.file(table + ".csv")});
    ASSERT_EQ(in.exit_code, 0) << in.err;
    EXPECT_EQ(root.read(file), before) << table;
  }
}

TEST_F(RootFixture, ExportOfABigFileGivesEveryWholeRecordInOrder) {
  // Several megabytes' worth of records and a torn one at the end: the file
  // is read a piece at a time, and no row is lost, doubled or cut at a seam.
  catalogue::Products p = catalogue::Products::decode(root.read(kProducts).substr(0, catalogue::kProductSize));
  std::string cat;
  const int count = 5000;
  for (int i = 0; i < count; ++i) {
    p.desc = "Item " + std::to_string(i);
    cat += p.encode();
  }
  root.write(kProducts, cat + std::string(100, 'x'));
  const auto out = korvcat(root, {"export", "ACME", "products"});
  ASSERT_EQ(out.exit_code, 0) << out.err;
  std::size_t at = out.out.find("\r\n") + 2;  // past the header
  for (int i = 0; i < count; ++i) {
    const std::size_t end = out.out.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "row " << i;
    const std::string row = out.out.substr(at, end - at);
    ASSERT_NE(row.find(",Item " + std::to_string(i) + ","), std::string::npos) << "row " << i << ": " << row;
    at = end + 2;
  }
  EXPECT_EQ(at, out.out.size());
}

TEST_F(RootFixture, CsvAsSpreadsheetsWriteIt) {
  struct Case {
    const char* name;
    std::string csv;
    std::string desc;  // of the first product
  };
  const std::vector<Case> cases = {
      {"byte-order mark", "\xEF\xBB\xBF" "desc\r\nBom\r\n", "Bom"},
      {"no last line end", "desc\r\nLast", "Last"},
      {"LF only", "desc\nPlain\n", "Plain"},
      {"quoted comma", "desc\r\n\"a,b\"\r\n", "a,b"},
      {"doubled quotes", "desc\r\n\"\"\"q\"\"\"\r\n", "\"q\""},
  };
  for (const Case& c : cases) {
    root.write("c.csv", c.csv);
    const auto r = korvcat(root, {"--defaults", "import", "ACME", "products", root.file("c.csv")});
    ASSERT_EQ(r.exit_code, 0) << c.name << ": " << r.err;
    EXPECT_EQ(catalogue::Products::decode(root.read(kProducts).substr(0, catalogue::kProductSize)).desc, c.desc)
        << c.name;
  }
}

// What LibreOffice Calc saved from the spreadsheets beside them (see
// calc/make_csv.sh): every text cell quoted, LF line ends, numbers as the
// cells show them, blank cells empty, a cell of two paragraphs as one
// quoted cell with a line break in it.
TEST_F(RootFixture, ImportsWhatASpreadsheetProgramSaved) {
  const std::string csv = testsupport::source_file("tests/e2e/korvcat/calc/products.csv");
  const auto r = korvcat(root, {"--add-categories", "--defaults", "import", "ACME", "products", csv});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string cat = root.read(kProducts);
  ASSERT_EQ(cat.size(), 3 * catalogue::kProductSize);
  const auto product = [&](std::size_t i) {
    return catalogue::Products::decode(cat.substr(i * catalogue::kProductSize, catalogue::kProductSize));
  };
  const catalogue::Products blank = catalogue::new_product(0);
  EXPECT_EQ(product(0).desc, "Modem, 2400 baud");
  EXPECT_EQ(product(0).catagory, "Modems");
  EXPECT_FLOAT_EQ(product(0).price, 24.5f);
  EXPECT_FLOAT_EQ(product(0).weight, 1.6f);
  EXPECT_EQ(product(0).notes[0], "He said \"fast\"");
  EXPECT_EQ(product(1).desc, "Caf\x82 cr\x8Ame");           // code page 437
  EXPECT_EQ(product(1).notes[0], "\xAB price, \xF1" "0");
  EXPECT_EQ(product(1).qty, -1);
  EXPECT_EQ(product(2).desc, "\"Quoted\" from the start");
  EXPECT_FLOAT_EQ(product(2).weight, 0.0f);
  EXPECT_EQ(product(2).qty, blank.qty);  // a blank cell: a new record's value (-1)
  EXPECT_NE(root.read("ACME/koraven.cgy").find("Modems\r\n"), std::string::npos);

  // The cell of two lines is placed by its line, and the row after it by
  // the line it starts on.
  const std::string before = root.read(kProducts);
  const auto bad = korvcat(root, {"--defaults", "import", "ACME", "products",
                                  testsupport::source_file("tests/e2e/korvcat/calc/two_lines.csv")});
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.err.find("two_lines.csv:2:6 (notes1): a line break or other control character"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("two_lines.csv:4:6 (notes1): text longer than its field"), std::string::npos) << bad.err;
  EXPECT_EQ(root.read(kProducts), before);
}

TEST_F(RootFixture, AFailedImportReportsEveryRowAndChangesNothing) {
  struct Case {
    const char* name;
    std::string csv;
    std::string message;  // lines that must all be reported
    std::string table = "products";
    std::vector<std::string> options = {"--defaults"};
  };
  const std::vector<Case> cases = {
      {"text too long", "desc\r\n" + std::string(61, 'x') + "\r\n", "c.csv:2:1 (desc): text longer than its field"},
      {"no CP437 byte", "desc\r\n\xE2\x82\xAC\r\n", "c.csv:2:1 (desc): a character with no code page 437 byte"},
      {"int out of range", "desc,qty\r\nok,40000\r\n", "c.csv:2:2 (qty): number outside its field"},
      {"too many decimals", "desc,price\r\nok,1.234\r\n", "c.csv:2:2 (price): number outside its field"},
      {"decimal comma", "desc,price\r\nok,\"12,50\"\r\n", "c.csv:2:2 (price): \"12,50\" is not a number (write 12.50)"},
      {"unknown category", "desc,catagory\r\nok,Nope\r\n",
       "c.csv:2:2 (catagory): category Nope is not in koraven.cgy (--add-categories adds it)"},
      {"unknown column", "desc,colour\r\nok,red\r\n", "c.csv:1:2: no column colour"},
      {"open quote", "desc\r\n\"never closed\r\n", "c.csv:2:1: quoted field not closed"},
      {"line break in a text", "desc\r\n\"two\r\nlines\"\r\n",
       "c.csv:2:1 (desc): a line break or other control character"},
      {"every problem of a row", "desc,catagory,qty\r\nok,Nope,x\r\n", "c.csv:2:3 (qty): \"x\" is not a whole number\n"
                                                                           "c.csv:2:2 (catagory): category Nope is not in"},
      {"second row bad", "desc,qty\r\nok,1\r\nbad,x\r\n", "c.csv:3:2 (qty): \"x\" is not a whole number"},
      {"hexadecimal too long", "paymethod,reserved\r\nCash,x0000000000\r\n",
       "c.csv:2:2 (reserved): \"x0000000000\" is not 4 bytes in hexadecimal", "paymethods"},
      {"a header without columns the table has", "desc,price\r\nok,1.00\r\n",
       "c.csv:1:1: the header lacks the columns version, tax, usermods, catagory, notes1, notes2, notes3, notes4, "
       "notes5, dnldline, cmdline, weight, qty, maxperord (--defaults gives them a new record's values)",
       "products", {}},
      {"line break in a category", "catagory\r\n\"two\r\nlines\"\r\nNew Untitled Category\r\n",
       "c.csv:2:1 (catagory): a line break or other control character", "categories"},
      {"a category the products name dropped", "catagory\r\nOther\r\n",
       "c.csv:1:1: category New Untitled Category is named by products but missing from the rows", "categories"},
  };

  const std::string before = root.read(kProducts);
  const std::string cgy = root.read("ACME/koraven.cgy");
  for (const Case& c : cases) {
    root.write("c.csv", c.csv);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"import", "ACME", c.table, root.file("c.csv")});
    const auto r = korvcat(root, args);
    EXPECT_EQ(r.exit_code, 1) << c.name;
    std::size_t from = 0;
    while (from < c.message.size()) {
      const std::size_t end = std::min(c.message.find('\n', from), c.message.size());
      EXPECT_NE(r.err.find(c.message.substr(from, end - from)), std::string::npos) << c.name << ": " << r.err;
      from = end + 1;
    }
    EXPECT_EQ(root.read(kProducts), before) << c.name;
    EXPECT_EQ(root.read("ACME/koraven.cgy"), cgy) << c.name;
  }
}

TEST_F(RootFixture, AddCategoriesListsTheMissingOnesAndAppendExtends) {
  root.write("c.csv", "desc,catagory\r\nNew one,Games\r\n");
  const auto r = korvcat(root, {"--add-categories", "--append", "--defaults", "import", "ACME", "products", root.file("c.csv")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(root.read("ACME/koraven.cgy").find("Games\r\n"), std::string::npos);
  const std::string cat = root.read(kProducts);
  ASSERT_EQ(cat.size(), 3 * catalogue::kProductSize);
  EXPECT_EQ(catalogue::Products::decode(cat.substr(2 * catalogue::kProductSize)).itemnr, 3);
}

TEST_F(RootFixture, ImportIsRefusedWhileAnEditorHoldsTheRoot) {
  const std::string before = root.read(kProducts);
  const catalogue::RootLock held = catalogue::lock_data_root(root.path() + "/");
  ASSERT_TRUE(held.lock.has_value());
  root.write("c.csv", "desc\r\nx\r\n");
  const auto r = korvcat(root, {"import", "ACME", "products", root.file("c.csv")});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("is being edited by"), std::string::npos) << r.err;
  EXPECT_EQ(root.read(kProducts), before);
}

TEST_F(RootFixture, CheckFindsTheFaultsAndNothingOnASoundRoot) {
  // The editor's own new shipper weighs nothing and is no finding; a
  // shipper the sysop named and left at a weight of 0 is, with the mend.
  const auto fresh = korvcat(root, {"check"});
  EXPECT_EQ(fresh.exit_code, 0) << fresh.out;
  EXPECT_EQ(fresh.out, "");
  root.write("s.csv", "method,weighta,weightb\r\nPost,0.000,1.000\r\n");
  ASSERT_EQ(korvcat(root, {"--defaults", "import", "ACME", "shippers", root.file("s.csv")}).exit_code, 0);
  const auto weightless = korvcat(root, {"check"});
  EXPECT_EQ(weightless.exit_code, 1);
  EXPECT_EQ(weightless.out, root.path() +
                                "/ACME/koraven.shp:0: shipper weight of 0 in weighta; set it in Edit Shippers (the "
                                "form stores 1 for 0)\n");
  // A data root named as DOS names it: each file with its Linux path.
  testsupport::ProcessOptions dos;
  const std::string outer = root.path().substr(0, root.path().rfind('/'));
  dos.args = {"--root", "C:\\" + root.path().substr(outer.size() + 1), "check"};
  dos.env = {{"KORV_DRIVE_C", outer}};
  const auto on_drive = testsupport::run_process(testsupport::built_program("korvcat"), dos);
  EXPECT_EQ(on_drive.out, "C:\\root\\ACME\\koraven.shp (" + root.path() +
                              "/ACME/koraven.shp):0: shipper weight of 0 in weighta; set it in Edit Shippers (the "
                              "form stores 1 for 0)\n");
  root.write("s.csv", "method,weighta,weightb\r\nPost,1.000,1.000\r\n");
  ASSERT_EQ(korvcat(root, {"--defaults", "import", "ACME", "shippers", root.file("s.csv")}).exit_code, 0);
  const auto clean = korvcat(root, {"check"});
  EXPECT_EQ(clean.exit_code, 0) << clean.out;
  EXPECT_EQ(clean.out, "");

  std::string cat = root.read(kProducts);
  cat[610] = 9;                                  // item number of record 0
  cat.replace(149, 5, std::string("Gone\0", 5));  // a category the list lacks
  cat.replace(7, 61, std::string(61, 'D'));       // desc without its zero
  cat += "tail";                                  // a partial record
  root.write(kProducts, cat);
  root.write("ACME/koraven.cgy.korvtmp", "half a list");
  const auto r = korvcat(root, {"check", "ACME"});
  EXPECT_EQ(r.exit_code, 1);
  for (const char* finding : {"koraven.cat:0: item number 9 out of order (1 expected)",
                              "koraven.cat:0: category Gone is not in koraven.cgy",
                              "koraven.cat:0: desc has no terminating zero",
                              "koraven.cat:2: a partial record of 4 bytes at the end",
                              "koraven.cgy.korvtmp: left over from a change that never finished"})
    EXPECT_NE(r.out.find(finding), std::string::npos) << finding << "\n" << r.out;
}

// Rows of products named `name` and a number, in the listed category.
std::string product_rows(const std::string& name, int count) {
  std::string csv = "desc,catagory,qty\r\n";
  for (int i = 0; i < count; ++i)
    csv += name + " " + std::to_string(i) + ",New Untitled Category," + std::to_string(i) + "\r\n";
  return csv;
}

// A kill or a full disk at any file step of an import leaves the old
// products or the new ones (once the journal is played back), never a mix:
// for a few rows, and for more than one piece of the file over fewer
// records than the file had (the file is cut too).
TEST_F(RootFixture, AnImportEndedAtAnyStepLeavesTheOldFileOrTheNew) {
  struct Case {
    const char* name;
    std::string old_csv, new_csv;
  };
  const std::vector<Case> cases = {
      {"a few rows", root.read("in.csv"), "desc,catagory\r\nOne,\r\nTwo,\r\nThree,\r\n"},
      {"several pieces, file cut", product_rows("Old", 1300), product_rows("New", 1000)},
  };
  for (const Case& c : cases) {
    TempDir other;
    testsupport::make_one_vendor_root(other);
    other.write("old.csv", c.old_csv);
    other.write("new.csv", c.new_csv);
    ASSERT_EQ(korvcat(other, {"--defaults", "import", "ACME", "products", other.file("old.csv")}).exit_code, 0) << c.name;
    const std::string old_bytes = other.read(kProducts);
    ASSERT_EQ(korvcat(other, {"--defaults", "import", "ACME", "products", other.file("new.csv")}).exit_code, 0) << c.name;
    const std::string new_bytes = other.read(kProducts);
    ASSERT_NE(old_bytes, new_bytes) << c.name;
    root.write("new.csv", c.new_csv);

    for (const char* variable : {"KORV_CRASH_AFTER", "KORV_FAIL_AFTER"}) {
      bool finished = false;
      for (int n = 0; n < 200 && !finished; ++n) {
        root.write(kProducts, old_bytes);
        testsupport::ProcessOptions o;
        o.args = {"--root", root.path(), "--defaults", "import", "ACME", "products", root.file("new.csv")};
        o.env = {{variable, std::to_string(n)}};
        const auto r = testsupport::run_process(testsupport::built_program("korvcat"), o);
        finished = r.exit_code == 0;
        // The editor plays a journal back at its start.
        catalogue::recover_data_root(root.path() + "/");
        const std::string now = root.read(kProducts);
        EXPECT_TRUE(now == old_bytes ||
                    (now == new_bytes && (finished || std::string(variable) == "KORV_CRASH_AFTER")))
            << c.name << ", " << variable << "=" << n << " exit " << r.exit_code << ": " << r.err;
        // A failed step (a full disk) ends the import with a line naming
        // the file and the system's code.
        if (!finished && std::string(variable) == "KORV_FAIL_AFTER") {
          EXPECT_TRUE(r.exit_code == 28 && r.err.rfind("korvcat: ", 0) == 0) << r.exit_code << ": " << r.err;
        }
      }
      EXPECT_TRUE(finished) << c.name << ", " << variable;
    }
  }
}

// An import killed at the first step that leaves its journal behind, with
// the new products part written: the products before it.
std::string kill_an_import(const TempDir& root) {
  root.write("new.csv", product_rows("New", 3));
  const std::string before = root.read(kProducts);
  for (int n = 0; n < 100; ++n) {
    testsupport::ProcessOptions o;
    o.args = {"--root", root.path(), "--defaults", "import", "ACME", "products", root.file("new.csv")};
    o.env = {{"KORV_CRASH_AFTER", std::to_string(n)}};
    // What an earlier try left is put back first.
    catalogue::recover_data_root(root.path() + "/");
    EXPECT_EQ(testsupport::run_process(testsupport::built_program("korvcat"), o).exit_code, platform::io_faults::kCrashExit) << n;
    if (root.exists(kProducts + "-journal") && root.read(kProducts) != before) return before;
  }
  ADD_FAILURE() << "no step left a journal";
  return before;
}

// Export and check play back what a killed import left when nobody holds
// the data root, and say so; the next command finds nothing left.
TEST_F(RootFixture, ExportAndCheckPlayBackAKilledImport) {
  for (const char* command : {"export", "check"}) {
    SCOPED_TRACE(command);
    const std::string before = kill_an_import(root);
    const auto r = korvcat(root, command == std::string("export") ? std::vector<std::string>{"export", "ACME", "products"}
                                                                   : std::vector<std::string>{"check", "ACME"});
    EXPECT_NE(r.err.find("korvcat: " + root.path() + "/ACME/koraven.cat: an unfinished change was rolled back"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(root.read(kProducts), before);
    EXPECT_FALSE(root.exists(kProducts + "-journal"));
    if (command == std::string("export")) {
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_NE(r.out.find("\"Modem, 2400\""), std::string::npos) << r.out;  // the old rows
    } else {
      EXPECT_EQ(r.out.find("journal"), std::string::npos) << r.out;
    }
    // The lock was let go again: an import runs.
    root.write("c.csv", "desc\r\nAfter\r\n");
    EXPECT_EQ(korvcat(root, {"--defaults", "import", "ACME", "products", root.file("c.csv")}).exit_code, 0);
    root.write("old.csv", root.read("in.csv"));
    ASSERT_EQ(korvcat(root, {"--defaults", "import", "ACME", "products", root.file("old.csv")}).exit_code, 0);
  }
}

// While another program holds the data root, a journal may be its change
// under way: export reads nothing and check plays nothing back; both name
// the holder and the command to run once it has ended, which then works.
TEST_F(RootFixture, WhileTheRootIsHeldExportAndCheckSayWhatToRunOnceItEnds) {
  const std::string before = kill_an_import(root);
  const std::string journal = root.read(kProducts + "-journal");
  const std::string torn = root.read(kProducts);
  catalogue::RootLock held = catalogue::lock_data_root(root.path() + "/");
  ASSERT_TRUE(held.lock.has_value());
  const std::string pid = std::to_string(::getpid());
  const std::string under_way = "a change is under way in process " + pid +
                                ", which holds the data root; once it has ended, run: korvcat --root " + root.path();

  const auto exported = korvcat(root, {"export", "ACME", "products"});
  EXPECT_EQ(exported.exit_code, 1);
  EXPECT_EQ(exported.out, "");
  EXPECT_EQ(exported.err, "korvcat: " + root.path() + "/ACME/koraven.cat: " + under_way + " export ACME products\n");
  const auto checked = korvcat(root, {"check", "ACME"});
  EXPECT_EQ(checked.exit_code, 1);
  EXPECT_NE(checked.out.find(root.path() + "/ACME/koraven.cat-journal: " + under_way + " check ACME\n"),
            std::string::npos)
      << checked.out;
  // Nothing was played back or removed.
  EXPECT_EQ(root.read(kProducts + "-journal"), journal);
  EXPECT_EQ(root.read(kProducts), torn);
  // Nor is a category list read that the products' change may have replaced.
  const auto categories = korvcat(root, {"export", "ACME", "categories"});
  EXPECT_EQ(categories.exit_code, 1);
  EXPECT_NE(categories.err.find("/ACME/koraven.cat: " + under_way + " export ACME categories"), std::string::npos)
      << categories.err;

  held.lock.reset();  // the editor ends
  const auto again = korvcat(root, {"export", "ACME", "products"});
  EXPECT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(root.read(kProducts), before);
}

// korvcat run as an account that may read the data root but not write it
// (nobody): standard output and error end up in `out` and `err` below the
// test's folder.
int korvcat_as_nobody(const TempDir& root, const std::vector<std::string>& args) {
  return testsupport::run_in_child([&] {
    const int out = ::open(root.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(root.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(64);
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(65);
    const std::string program = testsupport::built_program("korvcat");
    std::vector<std::string> all = {"korvcat", "--root", root.path()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  });
}

// An account that may only read the root cannot take its lock: it checks
// the root as before, and plays nothing back.
TEST_F(RootFixture, AnAccountThatMayOnlyReadTheRootChecksItAsBefore) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run under another account than the data root's owner";
  kill_an_import(root);
  const std::string torn = root.read(kProducts);
  ASSERT_EQ(::chmod((root.path() + "/..").c_str(), 0755), 0);
  ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root.path()))
    ASSERT_EQ(::chmod(e.path().c_str(), e.is_directory() ? 0755 : 0644), 0) << e.path();

  EXPECT_EQ(korvcat_as_nobody(root, {"check", "ACME"}), 1);
  EXPECT_NE(root.read("out").find("/ACME/koraven.cat-journal: left over from a change that never finished; start "
                                  "korv_ed on this data root"),
            std::string::npos)
      << root.read("out");
  EXPECT_EQ(root.read("err"), "");
  EXPECT_EQ(root.read(kProducts), torn);
  EXPECT_TRUE(root.exists(kProducts + "-journal"));
}

// A CSV of no rows would empty a file that holds records: refused, naming
// the option that allows it, unless the file is empty already or the rows
// are appended.
TEST_F(RootFixture, EmptyingAFileTakesAllowEmpty) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    std::string table, csv;
    std::string file;
    int exit_code;
    std::string said;  // on standard output, or in the refusal
  };
  const std::string cgy = "ACME/koraven.cgy";
  const std::vector<Case> cases = {
      {"products", {"--defaults"}, "products", "desc\r\n", kProducts, 1,
       "e.csv:1:1: no rows: ACME products would be left with no records, where it holds 2 (--allow-empty empties it)"},
      {"products, appended", {"--defaults", "--append"}, "products", "desc\r\n", kProducts, 0,
       "ACME products: 2 records, were 2"},
      {"products, allowed", {"--defaults", "--allow-empty"}, "products", "desc\r\n", kProducts, 0,
       "ACME products: 0 records, were 2"},
      {"products, empty already", {"--defaults"}, "products", "desc\r\n", kProducts, 0,
       "ACME products: 0 records, were 0"},
      {"categories", {}, "categories", "catagory\r\n", cgy, 1,
       "e.csv:1:1: no rows: ACME categories would be left with no records, where it holds 1 (--allow-empty empties it)"},
      {"categories, allowed", {"--allow-empty"}, "categories", "catagory\r\n", cgy, 0,
       "ACME categories: 0 records, were 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.write("e.csv", c.csv);
    const std::string before = root.read(c.file);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"import", "ACME", c.table, root.file("e.csv")});
    const auto r = korvcat(root, args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(r.out, c.said + "\n");
    } else {
      EXPECT_EQ(r.err, root.path() + "/" + c.said + "\n");
      EXPECT_EQ(root.read(c.file), before);
    }
  }
  EXPECT_EQ(root.read(kProducts), "");
  EXPECT_EQ(root.read(cgy), "");
}

TEST_F(RootFixture, CheckFindsFaultsOfTheVendorFileAndTheControlFiles) {
  for (const char* code : {"a\\..", "acme"}) {
    catalogue::vendors v;
    v.vendor_name = "Faulty";
    v.set_code(code, 7);
    catalogue::append_vendor(root.path() + "/", v);
  }
  std::string vnd = root.read("koraven.vnd");
  vnd[0] = 'X';  // the header's format stamp
  // Record 1's toname filled to its last byte: no zero ends it.
  vnd.replace(catalogue::kVendorSize + 83, 36, std::string(36, 'T'));
  root.write("koraven.vnd", vnd);
  std::string cat = root.read(kProducts);
  cat[catalogue::kProductSize + 1] = 9;  // record 1's version stamp
  root.write(kProducts, cat);
  root.write("qtx.ctl", "TOOLONG\r\nQTX\\\r\n\r\nDBF\\\r\n");
  root.write(".korvnew-koraven.vnd", "half");

  // While an editor holds the root, nothing is played back or removed.
  catalogue::RootLock held = catalogue::lock_data_root(root.path() + "/");
  ASSERT_TRUE(held.lock.has_value());
  const auto r = korvcat(root, {"check"});
  EXPECT_EQ(r.exit_code, 1);
  for (const char* finding : {"koraven.vnd:0: header does not start with the format stamp",
                              "koraven.vnd:2: code does not decrypt to a plain DOS directory name",
                              "koraven.vnd:3: code acme already used by record 1",
                              "koraven.vnd:1: toname has no terminating zero",
                              "koraven.cat:1: version stamp is not V 1.20",
                              "qtx.ctl: ",
                              ".korvnew-koraven.vnd: left over from a New Vendor that never finished; start korv_ed"})
    EXPECT_NE(r.out.find(finding), std::string::npos) << finding << "\n" << r.out;
  EXPECT_TRUE(root.exists(".korvnew-koraven.vnd"));
  held.lock.reset();  // the editor ends

  const auto other = korvcat(root, {"check", "NOBODY"});
  EXPECT_EQ(other.exit_code, 1);
  EXPECT_NE(other.out.find("no vendor NOBODY"), std::string::npos) << other.out;
}

// The sales ledger is checked too: a line korvsales cannot count, and a
// mode that lets other accounts in; a sound one is no finding (the
// fixture's other findings aside).
TEST_F(RootFixture, CheckFindsDamagedSalesLedgerLines) {
  const std::string header = "table,run,merchant_id,transactions,total\r\n";
  const std::string sound = "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,3,73.45\r\n";
  root.write("sales.csv", header + sound);
  ASSERT_EQ(::chmod(root.file("sales.csv").c_str(), 0600), 0);
  EXPECT_EQ(korvcat(root, {"check"}).out.find("sales.csv"), std::string::npos);

  root.write("sales.csv", header + sound + "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,three,73.45\r\n" + sound);
  ASSERT_EQ(::chmod(root.file("sales.csv").c_str(), 0644), 0);
  const auto r = korvcat(root, {"check"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(root.path() + "/sales.csv:3: not a ledger line (transactions is not a whole number); "
                                     "korvsales does not count it\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(root.path() + "/sales.csv: other users can read or write it (chmod 600)\n"), std::string::npos)
      << r.out;
}

TEST_F(RootFixture, AMissingFileIsReportedNotAnError) {
  ASSERT_EQ(std::remove(root.file("ACME/koraven.shp").c_str()), 0);
  root.write("s.csv", "method\r\nPost\r\n");
  for (std::vector<std::string> args : {std::vector<std::string>{"export", "ACME", "shippers"},
                                        std::vector<std::string>{"import", "ACME", "shippers", root.file("s.csv")},
                                        std::vector<std::string>{"export", "NOBODY", "shippers"}}) {
    const auto r = korvcat(root, args);
    EXPECT_EQ(r.exit_code, 1) << args[1];
    EXPECT_NE(r.err.find("korvcat: no "), std::string::npos) << r.err;
  }
  EXPECT_FALSE(root.exists("ACME/koraven.shp"));
}

TEST(KorvcatUsage, UsageErrorsEndWithTwo) {
  TempDir root;
  testsupport::make_one_vendor_root(root);
  for (std::vector<std::string> args : {std::vector<std::string>{"export", "ACME"},
                                        std::vector<std::string>{"export", "ACME", "tables"},
                                        std::vector<std::string>{"frobnicate"}})
    EXPECT_EQ(korvcat(root, args).exit_code, 2);
}

}  // namespace
