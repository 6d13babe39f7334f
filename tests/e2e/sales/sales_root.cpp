/*
 * Builds the data root that korvsales reads, and runs the built program on it. make_root writes
 * qtx.ctl and its two folders, then koraven.vnd: a header record followed by one encoded record
 * per vendor. write_table copies the empty table template into DBFILES and fills it under a fixed
 * clock, so the header carries the table's closed time. korvsales puts --root first and clears
 * inherited variables before it applies the test's own changes.
 */
#include "sales_root.hpp"

#include <filesystem>

#include "catalogue/record_fields.hpp"
#include "catalogue/vendor_record.hpp"
#include "dbase/table.hpp"
#include "platform/files.hpp"
#include "qtxexp/transaction_table.hpp"

namespace salestest {

void make_root(const testsupport::TempDir& root) {
  root.write("qtx.ctl", "XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n");
  std::filesystem::create_directories(root.file("QTX"));
  std::filesystem::create_directories(root.file("DBFILES"));
  // The header record is kVendorSize zero bytes, with the format stamp over its first three.
  std::string vnd(catalogue::kVendorSize, '\0');
  vnd.replace(0, 3, catalogue::kFormatStampText);
  const struct {
    const char *code, *name, *merchant;
  } vendors[] = {{"BOOKS", "Corner Bookshop", "BK001"},
                 {"GAMES", "Retro Games Depot", "GM002"},
                 {"SOFT", "Shareware Shack", "SW003"},
                 {"SOFT2", "Soft Corner", "sw003"}};
  for (const auto& v : vendors) {
    catalogue::vendors r;
    r.vendor_name = v.name;
    // The two SOFT vendors share a merchant ID that differs only in letter case.
    r.merchantID = v.merchant;
    r.set_code(v.code, 7);
    vnd += r.encode();
  }
  root.write("koraven.vnd", vnd);
}

void write_table(const testsupport::TempDir& root, const TableFile& table) {
  const std::string path = root.file("DBFILES/" + table.name);
  root.write("DBFILES/" + table.name, qtxexp::template_bytes());
  platform::set_clock(table.closed);
  dbase::Table t;
  // Init takes the path without its last four characters, which are the .dbf of a name such as
  // CP1XXXXX.dbf.
  t.Init(path.substr(0, path.size() - 4));
  t.Open();
  for (const Record& r : table.records) {
    t.Append();
    t.Blank();
    t.FieldPut("MER_ID", r.merchant);
    t.FieldPut("TRANS_ID", r.trans_id);
    t.FieldPut("ENTRY_DATE", r.entry_date);
    t.FieldPut("CK_AMNT", r.amount);
    t.FieldPut("L_NAME1", "Caller");
    t.PutRec(t.RecNo());
  }
  t.Close();
  // Back to the real clock, so that nothing later in the test carries this table's time.
  platform::set_clock(std::nullopt);
}

testsupport::ProcessResult korvsales(const testsupport::TempDir& root, const std::vector<std::string>& args,
                                     const std::vector<testsupport::EnvChange>& env) {
  testsupport::ProcessOptions o;
  o.args = {"--root", root.path()};
  o.args.insert(o.args.end(), args.begin(), args.end());
  // The test's changes come after these removals, so a test can set COLUMNS or LC_ALL again.
  o.env = {{"KORAVEN", std::nullopt}, {"COLUMNS", std::nullopt}, {"NO_COLOR", std::nullopt}};
  o.env.insert(o.env.end(), env.begin(), env.end());
  return testsupport::run_process(testsupport::built_program("korvsales"), o);
}

}  // namespace salestest
