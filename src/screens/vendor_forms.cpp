#include "screens/vendor_forms.hpp"

#include <array>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_file.hpp"
#include "control/qtx_ctl.hpp"
#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"

namespace screens {

namespace {

constexpr std::size_t kMerchantWidth = 5;

// The files that make a vendor directory complete enough to take over.
constexpr std::array<std::string_view, 4> kCatalogueFiles = {"koraven.cat", "koraven.pay",
                                                             "koraven.shp", "koraven.cgy"};

bool holds_catalogue(const std::string& dir) {
  for (std::string_view name : kCatalogueFiles)
    if (!platform::file_exists(dir + std::string(name))) return false;
  return true;
}

}  // namespace

bool valid_vendor_code(std::string_view code) {
  if (code.empty() || code.size() > 8) return false;
  constexpr std::string_view kMarks = "!#$%&'()-@^_{}~";
  for (char c : code) {
    char u = platform::upcase(c);
    bool ok = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
              kMarks.find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  std::string name = platform::upcase(code);
  constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view d : kDevices)
    if (name == d) return false;
  if (name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && name[3] >= '1' &&
      name[3] <= '9')
    return false;
  return true;
}

std::string default_merchant_id(std::string_view korvdir) {
  return platform::cut(control::default_merchant_id(korvdir), kMerchantWidth);
}

VendorForm new_vendor_defaults(std::string_view korvdir) {
  catalogue::VendorFile file = catalogue::VendorFile::open(korvdir);
  catalogue::vendors last = file.last();
  file.close();
  VendorForm form;
  form.lastord = 1;
  form.fields.merchantID = default_merchant_id(korvdir);
  form.fields.toname = last.toname;
  form.fields.zone = last.zone;
  form.fields.net = last.net;
  form.fields.node = last.node;
  form.fields.point = last.point;
  form.fields.sendtosysop = last.sendsysop > 0;
  return form;
}

VendorForm vendor_form_of(const catalogue::vendors& r) {
  VendorForm form;
  form.code = r.code();
  form.lastord = r.lastord;
  form.fields.vendorname = r.vendor_name;
  form.fields.merchantID = r.merchantID;
  form.fields.toname = r.toname;
  form.fields.zone = r.zone;
  form.fields.net = r.net;
  form.fields.node = r.node;
  form.fields.point = r.point;
  form.fields.sendtosysop = r.sendsysop > 0;
  return form;
}

void apply_vendor_form(catalogue::vendors& r, const VendorForm& form) {
  // The integer fields refuse anything outside 16 bits, so nothing is lost here.
  const editor::VendorFields& f = form.fields;
  r.vendor_name = f.vendorname;
  r.merchantID = f.merchantID;
  r.lastord = static_cast<std::int16_t>(form.lastord);
  r.toname = f.toname;
  r.zone = static_cast<std::int16_t>(f.zone);
  r.net = static_cast<std::int16_t>(f.net);
  r.node = static_cast<std::int16_t>(f.node);
  r.point = static_cast<std::int16_t>(f.point);
  r.sendsysop = f.sendtosysop ? 1 : 0;
}

bool save_new_vendor(std::string_view korvdir, const VendorForm& form) {
  if (!valid_vendor_code(form.code)) return false;
  const std::string code = platform::upcase(form.code);
  const std::string dir = catalogue::vendor_dir(korvdir, code);
  if (!holds_catalogue(dir)) {
    if (platform::make_dir(std::string(korvdir) + code) != 0) return false;
    platform::make_dir_or_fail(dir + "invoice");
    // Its own file names: the screens keep working on the active vendor.
    catalogue::VendorFiles files;
    catalogue::filecheck(files, korvdir, dir, form.fields.vendorname);
  }
  catalogue::vendors record;
  apply_vendor_form(record, form);
  record.set_code(code, static_cast<std::int16_t>(platform::now().second));
  catalogue::append_vendor(korvdir, record);
  return true;
}

}  // namespace screens
