#include "catalogue/file_set.hpp"

#include <optional>

#include "catalogue/category_list.hpp"
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "platform/dos_path.hpp"
#include "platform/files.hpp"
#include "platform/runtime_error.hpp"
#include "platform/text.hpp"
#include "platform/text_file.hpp"

namespace catalogue {

namespace {

constexpr std::size_t kBoxWidth = 55;
constexpr std::string_view kIndent = "           ";  // the box stands from column 12

std::string code(char letter) { return std::string{'\x01', letter}; }

// Every file of the set is written whole beside its name and renamed in, so
// a kill, a hang-up or a full disk leaves it whole or missing: a missing
// file is made again at the next check, where half a file would be taken as
// made.
void create_with_record(const std::string& name, const std::string& record) {
  platform::replace_file(name, record);
}

// A missing vendor file is copied from the root's template when there is one;
// a template that cannot be read leaves the file missing (it gets its
// default record).
void create_from_template(const std::string& target, std::string_view korvdir,
                          std::string_view template_name) {
  std::string source = platform::fixpath(korvdir) + std::string(template_name);
  if (!platform::file_exists(source)) return;
  std::optional<std::string> bytes;
  try {
    bytes = platform::read_file(source);
  } catch (const platform::RuntimeError&) {
    return;
  }
  platform::replace_file(target, *bytes);
}

}  // namespace

void bind_vendor_files(VendorFiles& files, std::string_view fpath) {
  files.fpath = std::string(fpath);
  files.prodfile = files.fpath + std::string(kProductFileName);
  files.shipfile = files.fpath + std::string(kShipperFileName);
  files.payfile = files.fpath + std::string(kPaymethodFileName);
  files.catfile = files.fpath + std::string(kCategoryFileName);
}

void load_categories(VendorFiles& files) { files.catagories = read_categories(files.catfile); }

void filecheck(VendorFiles& files, std::string_view korvdir, std::string_view fpath,
               std::string_view vendname) {
  bind_vendor_files(files, fpath);

  if (!platform::file_exists(files.prodfile))
    create_with_record(files.prodfile, new_product(1).encode());

  if (!platform::file_exists(files.shipfile)) {
    create_from_template(files.shipfile, korvdir, kShipperTemplateName);
    if (!platform::file_exists(files.shipfile))
      create_with_record(files.shipfile, new_shipper().encode());
  }

  if (!platform::file_exists(files.payfile)) {
    create_from_template(files.payfile, korvdir, kPaymentTemplateName);
    if (!platform::file_exists(files.payfile))
      create_with_record(files.payfile, new_paymethod(kDefaultPaymentMethod).encode());
  }

  if (!platform::file_exists(files.catfile))
    platform::write_text_lines(files.catfile, {std::string(kDefaultCategory)});
  load_categories(files);

  std::string greeting = files.fpath + std::string(kGreetingFileName);
  if (!platform::file_exists(greeting)) platform::replace_file(greeting, greeting_bytes(vendname));
}

std::string greeting_bytes(std::string_view vendname) {
  const std::string box = code('h') + code('y') + code('4');
  const std::string start = code('n') + std::string(kIndent) + box;
  const std::string rule(kBoxWidth, '\xC4');
  std::string out;
  out += start + '\xDA' + rule + '\xBF' + code('0') + "\r\n";
  out += start + '\xB3' + std::string(12, ' ') + "You are currently Shopping at" +
         std::string(14, ' ') + '\xB3' + code('0') + "\r\n";
  out += start + '\xB3' + code('n') + code('h') + code('4') + platform::centred(vendname, kBoxWidth) + code('n') +
         box + '\xB3' + code('0') + "\r\n";
  out += start + '\xC0' + rule + '\xD9' + code('n') + "\r\n";
  return out;
}

}  // namespace catalogue
