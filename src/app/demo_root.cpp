/*
 * Fills an empty data root with a sample to try: folders, the help file, the vendor file, the
 * three control files, the export's template and sample day, and three vendors, each with
 * categories, products, shippers and payment methods. The sample data lives in fixed tables of
 * Demo structs that demo_vendors returns. make_demo_root walks them and hands each list to a
 * writer, which encodes every entry into a record at its position in a newly created record file.
 * The control files are written before the QTX files because their settings give the folder those
 * files go in.
 */
#include "app/demo_root.hpp"

#include <filesystem>
#include <vector>

#include "catalogue/category_list.hpp"
#include "catalogue/file_set.hpp"
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_file.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/ship_pay_files.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_file.hpp"
#include "ctlfiles/fido_ctl.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "ctlfiles/qtxsend_ctl.hpp"
#include "editor/startup.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/text_file.hpp"
#include "screens/vendor_forms.hpp"
#include "storage/record_file.hpp"

namespace app {

// The editor's shell, which this start-up and command table stand on.
using namespace editor;

namespace {

// One sample product as plain values, copied field by field into a Products record; dnldline stays
// empty unless a download path is given, as only the SOFT vendor's items do.
struct DemoProduct {
  const char* category;
  const char* desc;
  std::vector<const char*> notes;
  float price, weight, tax;
  std::int16_t qty, maxperord;
  const char* dnldline = "";
};

struct DemoShipper {
  const char* method;
  float pricea, weighta, priceb, weightb;
};

struct DemoPayment {
  const char* name;
  catalogue::CardFormat type;
  float creditlimit, cardfee, percentage;
  bool clear_before_delivery;
};

// Everything one sample vendor needs: the text fields of the vendor record and the contents of its
// category, product, shipper and payment files.
struct DemoVendor {
  const char* code;
  const char* name;
  const char* merchant;
  const char* toname;
  std::vector<const char*> categories;
  std::vector<DemoProduct> products;
  std::vector<DemoShipper> shippers;
  std::vector<DemoPayment> payments;
};

const std::vector<DemoVendor>& demo_vendors() {
  using catalogue::CardFormat;
  // Built once, on the first call, and kept for the life of the process; the vendors are saved in
  // this order.
  static const std::vector<DemoVendor> vendors = {
      {"BOOKS", "Corner Bookshop", "BK001", "Anna Reed",
       {"Fiction", "Reference", "Computing"},
       {{"Fiction", "The Lighthouse Keeper (paperback)",
         {"A quiet novel about a keeper and the ships he guards.", "312 pages."},
         8.95f, 0.8f, 6.0f, 12, 5},
        {"Computing", "Modem Handbook, 3rd edition",
         {"Everything about AT commands, baud rates and init strings."},
         24.50f, 1.6f, 6.0f, 4, 2},
        {"Reference", "Pocket Dictionary", {}, 5.25f, 0.4f, 6.0f, -1, -1},
        {"Computing", "BBS Sysop's Guide", {"Running a bulletin board from A to Z.", "Hardcover."},
         31.00f, 2.1f, 6.0f, -1, 3}},
       {{"Will call", 0, 1, 0, 1}, {"UPS", 4.50f, 2, 1.25f, 1}, {"FEDX", 9.00f, 2, 2.00f, 1}},
       {{"Check by phone", CardFormat::QTX, 500, 0, 0, true},
        {"Visa / MasterCard", CardFormat::CC, 0, 0, 2.5f, false},
        {"Money order", CardFormat::Other, 0, 1.00f, 0, true}}},
      {"GAMES", "Retro Games Depot", "GM002", "Sam Ortiz",
       {"Board games", "Card games", "Puzzles"},
       {{"Board games", "Space Traders board game", {"2 to 4 players, about an hour."},
         29.99f, 3.2f, 7.25f, 6, 2},
        {"Card games", "Door Wars card deck", {}, 9.99f, 0.3f, 7.25f, 40, 10},
        {"Puzzles", "1000-piece puzzle: the old harbour", {}, 14.50f, 1.1f, 7.25f, -1, -1}},
       {{"UPS", 5.00f, 3, 1.50f, 1}, {"UPS RED", 14.00f, 3, 3.00f, 1}},
       {{"Visa / MasterCard", CardFormat::CC, 0, 0, 2.5f, false},
        {"Check by phone", CardFormat::QTX, 250, 0.50f, 0, true}}},
      {"SOFT", "Shareware Shack", "SW003", "Lee Park",
       {"Utilities", "Door games"},
       {{"Utilities", "Disk Doctor 2.1 registration", {"Registered copy, delivered as a download."},
         15.00f, 0, 0, -1, 1, "C:\\SBBS\\FILES\\DISKDOC.ZIP"},
        {"Door games", "Galactic Empire door, registered", {}, 25.00f, 0, 0, -1, 1,
         "C:\\SBBS\\FILES\\GALEMP.ZIP"}},
       {{"Download", 0, 1, 0, 1}},
       {{"Visa / MasterCard", CardFormat::CC, 0, 0, 2.5f, false}}},
  };
  return vendors;
}

// Creates the product file anew with records of kProductSize and writes product i to slot i, so
// the file holds exactly the list, in order.
void write_products(const std::string& prodfile, const std::vector<DemoProduct>& list) {
  storage::RecordFile file = storage::RecordFile::create(prodfile, catalogue::kProductSize);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DemoProduct& d = list[i];
    // The value passed is the 1-based position: the fourth BOOKS product passes 4.
    catalogue::Products p = catalogue::new_product(static_cast<std::int16_t>(i + 1));
    p.catagory = d.category;
    p.desc = d.desc;
    // Notes are copied up to the smaller of the two counts, so a demo product with more notes than
    // the record holds loses the extras instead of writing past the array.
    for (std::size_t n = 0; n < d.notes.size() && n < p.notes.size(); ++n) p.notes[n] = d.notes[n];
    p.price = d.price;
    p.weight = d.weight;
    p.tax = d.tax;
    p.qty = d.qty;
    p.maxperord = d.maxperord;
    p.dnldline = d.dnldline;
    file.write(i, p.encode());
  }
  file.close();
}

void write_shippers(const std::string& shipfile, const std::vector<DemoShipper>& list) {
  storage::RecordFile file = storage::RecordFile::create(shipfile, catalogue::kShipperSize);
  for (std::size_t i = 0; i < list.size(); ++i) {
    catalogue::shippers s = catalogue::new_shipper();
    s.method = list[i].method;
    s.pricea = list[i].pricea;
    s.weighta = list[i].weighta;
    s.priceb = list[i].priceb;
    s.weightb = list[i].weightb;
    file.write(i, s.encode());
  }
  file.close();
}

void write_payments(const std::string& payfile, const std::vector<DemoPayment>& list) {
  storage::RecordFile file = storage::RecordFile::create(payfile, catalogue::kPaymethodSize);
  for (std::size_t i = 0; i < list.size(); ++i) {
    catalogue::paymethods p = catalogue::new_paymethod(list[i].name);
    // The card format is stored as text converted from the enum, and clearbd takes 1 or 0 from the
    // flag.
    p.cardfmt = catalogue::cardfmt_text(list[i].type);
    p.creditlimit = list[i].creditlimit;
    p.cardfee = list[i].cardfee;
    p.percentage = list[i].percentage;
    p.clearbd = list[i].clear_before_delivery ? 1 : 0;
    file.write(i, p.encode());
  }
  file.close();
}

// Returns the QTX directory the settings name, where qtxexp looks for its
// template table.
std::string write_control_files(const std::string& korvdir) {
  // Each control file is loaded, changed in a few fields and saved, so every field not set here
  // keeps the value the load gave.
  ctlfiles::QtxCtl qtx = ctlfiles::load_qtx_ctl(korvdir);
  qtx.mer_id = "DEMO1";
  qtx.pay_to = "Demo BBS Sysop";
  qtx.sysop_in = "DS";
  qtx.reg_to = "The Demo BBS";
  ctlfiles::save_qtx_ctl(korvdir, qtx, ctlfiles::Writer::Editor);

  ctlfiles::QtxSendCtl send = ctlfiles::load_qtxsend_ctl(korvdir, ctlfiles::Writer::Editor);
  send.login = "DEMO SYSOP SECRET";
  // The upload sends the tables from where the export leaves them.
  send.dbfiles = qtx.dbf_path;
  ctlfiles::save_qtxsend_ctl(korvdir, send, ctlfiles::Writer::Editor);

  ctlfiles::FidoCtl fido = ctlfiles::load_fido_ctl(korvdir);
  fido.fidopath = "C:\\FD\\NETMAIL\\";
  fido.zone = 1;
  fido.net = 234;
  fido.node = 5;
  fido.semfile = "C:\\FD\\NETMAIL.SEM";
  ctlfiles::save_fido_ctl(korvdir, fido);
  // The folder comes from the loaded QTX settings, not from korvdir, so the template and sample
  // day land wherever their xtrn_path points.
  return qtx.xtrn_path;
}

}  // namespace

// Returns false when a vendor file is already there, having made nothing but the folder itself;
// otherwise builds the whole sample root and returns true.
bool make_demo_root(const std::string& given_dir, const DemoShippedFiles& shipped) {
  // The given path is made absolute against the working directory and normalised, so a relative or
  // dotted path names one fixed root before anything is made.
  const std::string dir = std::filesystem::absolute(given_dir).lexically_normal().string();
  std::filesystem::create_directories(dir);
  const std::string korvdir = platform::fixpath(dir);
  // An existing vendor file means the root is already in use, and the sample is never laid over
  // it.
  if (platform::file_exists(catalogue::vendor_file_name(korvdir))) return false;

  // The directories the installer makes beside the vendor file.
  platform::make_folder_if_missing(korvdir + "QTX", platform::kPrivateFolderMode);
  platform::make_folder_if_missing(korvdir + "DBFILES", platform::kPrivateFolderMode);
  // DOCS alone gets the shared mode; QTX and DBFILES stay private.
  platform::make_folder_if_missing(korvdir + "DOCS", platform::kSharedFolderMode);
  platform::replace_file(korvdir + std::string(kHelpFileName), shipped.help_file);
  catalogue::VendorFiles files;
  // files is filled here, then rebound to each vendor's directory in the loop below.
  catalogue::create_vendor_file(korvdir, true, files);
  // Must run before the two QTX copies below, since it returns the folder they go into.
  const std::string qtx_dir = write_control_files(korvdir);
  // Without its template the export cannot make the day's table.
  if (!shipped.qtx_template.empty()) platform::replace_file(qtx_dir + "qtxtem.dbf", shipped.qtx_template);
  // So that the export's first run there makes a table. Private, as the
  // store's own daily.txt must be: the export warns of one every account can read.
  if (!shipped.sample_daily.empty())
    platform::replace_file(qtx_dir + "daily.txt", shipped.sample_daily, std::nullopt, 0600);

  // For each vendor, its record is saved first, then its four files are written into its own
  // directory.
  for (const DemoVendor& v : demo_vendors()) {
    catalogue::vendors entered;
    entered.vendor_code = std::string(v.code);
    entered.lastord = 1001;
    entered.vendor_name = std::string(v.name);
    entered.merchantID = std::string(v.merchant);
    entered.toname = std::string(v.toname);
    entered.zone = 1;  // invoices go to user 1, the sysop, on this BBS
    entered.sendsysop = 1;
    screens::save_new_vendor(korvdir, entered);

    catalogue::bind_vendor_files(files, catalogue::vendor_dir(korvdir, v.code));
    // The categories are turned from C strings into the list catsave takes and written in the
    // order given.
    catalogue::catsave(files.catfile, {v.categories.begin(), v.categories.end()});
    write_products(files.prodfile, v.products);
    write_shippers(files.shipfile, v.shippers);
    write_payments(files.payfile, v.payments);
  }
  return true;
}

}  // namespace app
