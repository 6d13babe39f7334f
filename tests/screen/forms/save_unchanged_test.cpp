// Every form, opened on values at the limits of what its file can hold and
// saved without an edit, writes back exactly the bytes it read: a field
// never shortens or rounds a stored value it cannot show whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"
#include "ctlfiles/fido_ctl.hpp"
#include "screens/control_forms/control_forms.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "ctlfiles/qtxsend_ctl.hpp"
#include "editor/editor_state.hpp"
#include "forms/record_form.hpp"
#include "screens/name_lists.hpp"
#include "screens/product_list.hpp"
#include "screens/vendor_forms.hpp"
#include "support/screen_run.hpp"
#include "support/temp_dir.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using testsupport::TempDir;

// A data root with a vendor file, a screen, and the editor's state.
struct Env : testsupport::ScriptedScreen {
  Env() {
    st.korvdir = dir.path() + "/";
    catalogue::create_vendor_file(st.korvdir, true, st.files);
  }
  screens::ControlFormHost host() { return {ui, st.korvdir, {}, {}, {}}; }

  TempDir dir;
  editor::EditorState st;
};

std::string lines(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += v + "\r\n";
  return out;
}

std::string letters(std::size_t n, char first = 'a') {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += static_cast<char>(first + static_cast<char>(i % 26));
  return out;
}

// A vendor whose merchant ID fills its record field (6, the field shows 5),
// texts at their maximum, numbers at the 16-bit ends, send-to-sysop stored
// as 2, and bytes after a terminating zero that carry no meaning.
std::string vendor_at_limits() {
  catalogue::vendors v;
  v.vendor_name = letters(50);
  v.set_code("ZZ", 59);
  v.merchantID = "ABCDEF";
  v.lastord = 32767;
  v.zone = -32768;
  v.net = 32767;
  v.node = -1;
  v.point = -10000;
  v.sendsysop = 2;
  v.toname = letters(35, 'A');
  std::string raw = v.encode();
  raw[51 + 5] = '\x7F';  // after the code's zero
  return raw;
}

// A product at the limits of its record, opened from the product list:
// a tax too wide for its 4.2 field, a 75-character User Mods line
// in a 60-column field, a price with more decimals than shown, a per-order
// limit wider than its 4 columns.
std::string product_at_limits() {
  catalogue::Products p = catalogue::new_product(7);
  p.tax = 12345.0f;
  p.usermods = letters(75);
  p.desc = letters(60, 'A');
  p.cmdline = letters(50);
  p.catagory = letters(35);
  p.notes = {letters(60), "", "n3", "", letters(10)};
  p.dnldline = letters(60);
  p.price = 19.999f;
  p.weight = 1e12f;
  p.maxperord = -32768;
  p.qty = 25;
  std::string raw = p.encode();
  raw[185 + 62] = 'J';  // after the empty second note's zero
  return raw;
}

// Shipping methods at the limits of their record: a name filling its 51
// bytes with no terminating zero, a price with more decimals than shown,
// weights too wide and too small for their 5.3 fields; then half a record.
std::string shippers_at_limits() {
  catalogue::shippers full;
  full.pricea = 19.999f;
  full.weighta = 1e12f;
  full.priceb = -99999.5f;
  full.weightb = 0.0001f;
  std::string raw = full.encode();
  raw.replace(0, 51, letters(51, 'A'));
  catalogue::shippers plain = catalogue::new_shipper();
  plain.method = letters(20);
  plain.weighta = 2.5f;
  plain.weightb = 1;
  std::string second = plain.encode();
  second[40] = 'K';  // after the name's zero
  return raw + second + std::string(30, 'q');
}

// Payment methods at the limits of theirs: a stamp of another version with
// bytes after it that are not ours, a name filling its 61 bytes, the type in
// upper case with bytes after its zero, numbers too wide for their fields;
// then half a record.
std::string paymethods_at_limits() {
  catalogue::paymethods p;
  p.version = "W\x02\x15";
  p.clearbd = 1;
  p.cardfmt = "CC";
  p.creditlimit = 1e15f;
  p.cardfee = 0.125f;
  p.percentage = -3.333f;
  std::string raw = p.encode();
  raw.replace(3, 4, "\x01\xFF\x7F" "z");
  raw.replace(7, 61, letters(61, 'A'));
  raw[70 + 20] = 'g';
  catalogue::paymethods q = catalogue::new_paymethod("Check");
  q.cardfmt = "QTX";
  return raw + q.encode() + std::string(50, 'q');
}

struct Case {
  const char* name;
  const char* file;  // below the data root
  std::function<std::string(const std::string& root)> stored;
  std::function<void(Env&)> open_and_save;  // opens the form, Save with no edit
};

TEST(SaveUnchanged, EveryFormWritesBackExactlyWhatItRead) {
  const std::vector<Case> cases = {
      {"Edit Vendor", "koraven.vnd",
       [](const std::string&) { return std::string(catalogue::kVendorSize, '\0') + vendor_at_limits(); },
       [](Env& e) {
         e.term.add({tui::key(keys::kEnter), tui::key(keys::kF10)});
         screens::Edit_Vendor(e.st, e.ui);
       }},
      {"QTX.CTL", "QTX.CTL",
       [](const std::string&) {
         return lines({"ABCDEFG", letters(254) + "\\", letters(255), letters(74) + "\\", "abcd", letters(70),
                       letters(99) + "\\"});
       },
       [](Env& e) {
         e.term.add(tui::key(keys::kF10));
         auto host = e.host();
         screens::Edit_QTX(host);
       }},
      {"QTXSEND.CTL", "QTXSEND.CTL",
       [](const std::string&) {
         return lines({"123", "115200000", letters(60), letters(30), letters(55), letters(59) + "\\"});
       },
       [](Env& e) {
         e.term.add(tui::key(keys::kF10));
         auto host = e.host();
         screens::Edit_QTXSEND(host);
       }},
      {"FIDO.CTL", "FIDO.CTL",
       [](const std::string&) { return lines({letters(80), "-32768", "32767", "-1", "-10000", letters(70)}); },
       [](Env& e) {
         e.term.add(tui::key(keys::kF10));
         auto host = e.host();
         screens::Edit_FIDO(host);
       }},
      {"Edit Products", "koraven.cat", [](const std::string&) { return product_at_limits(); },
       [](Env& e) {
         e.st.files.prodfile = e.dir.file("koraven.cat");
         e.st.files.catagories = {letters(35)};
         e.term.add({tui::key(keys::kEnter), tui::key(keys::kF10), tui::key(keys::kEsc)});
         screens::edit_products(e.st, e.ui);
       }},
      {"Edit Shippers", "koraven.shp", [](const std::string&) { return shippers_at_limits(); },
       [](Env& e) {
         e.st.files.shipfile = e.dir.file("koraven.shp");
         e.term.add({tui::key(keys::kEnter), tui::key(keys::kF10), tui::key(keys::kDown), tui::key(keys::kEnter),
                     tui::key(keys::kF10), tui::key(keys::kEsc)});
         screens::edit_shippers(e.st, e.ui);
       }},
      {"Edit Pay Methods", "koraven.pay", [](const std::string&) { return paymethods_at_limits(); },
       [](Env& e) {
         e.st.files.payfile = e.dir.file("koraven.pay");
         e.term.add({tui::key(keys::kEnter), tui::key(keys::kF10), tui::key(keys::kDown), tui::key(keys::kEnter),
                     tui::key(keys::kF10), tui::key(keys::kEsc)});
         screens::edit_paymethods(e.st, e.ui);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Env e;
    const std::string before = c.stored(e.st.korvdir);
    e.dir.write(c.file, before);
    c.open_and_save(e);
    EXPECT_EQ(e.term.pending(), 0u);  // the form took the Save key
    EXPECT_EQ(e.dir.read(c.file), before);
  }
}

}  // namespace
