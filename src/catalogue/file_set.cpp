#include "catalogue/file_set.hpp"

#include <optional>

#include "catalogue/category_list.hpp"
#include "catalogue/record_files.hpp"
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
  for (const CatalogueFile* file : kCatalogueFiles)
    if (file->bound != nullptr) files.*file->bound = files.fpath + std::string(file->file_name);
}

void load_categories(VendorFiles& files) { files.catagories = read_categories(files.catfile); }

void filecheck(VendorFiles& files, std::string_view korvdir, std::string_view fpath,
               std::string_view vendname) {
  bind_vendor_files(files, fpath);
  // Every file is written whole beside its name and renamed in, so a kill,
  // a hang-up or a full disk leaves it whole or missing: a missing file is
  // made again at the next check, where half a file would be taken as made.
  // The record files first, then the text files (the category list): the
  // order the store's own tools made a vendor in, so a kill part-way leaves
  // the same files behind as theirs would.
  for (const bool record_files : {true, false}) {
    for (const CatalogueFile* file : kCatalogueFiles) {
      if ((file->record_size != 0) != record_files) continue;
      const std::string name = file_in(files, *file);
      if (platform::file_exists(name)) continue;
      if (!file->template_name.empty()) create_from_template(name, korvdir, file->template_name);
      if (!platform::file_exists(name)) platform::replace_file(name, file->first_content());
    }
  }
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
