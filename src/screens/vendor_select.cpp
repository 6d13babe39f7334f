#include "screens/vendor_select.hpp"

#include "catalogue/file_set.hpp"
#include "editor/help_entry.hpp"
#include "editor/product_renumber.hpp"
#include "editor/shell_frame.hpp"
#include "platform/text.hpp"
#include "tui/pick_list.hpp"

namespace screens {

namespace {

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string vendor_pick_line(std::string_view code, std::string_view name) {
  return padded(code, 10) + padded(name, 50);
}

std::string PickVendor(const editor::EditorState& st, tui::Ui& ui,
                       const catalogue::VendorFile& vendor_file) {
  editor::editor_frame(st, ui).BottomHelp("~ENTER~ select  ~ESC~ Abort");

  std::vector<std::string> lines;
  for (const catalogue::VendorEntry& v : vendor_file.list())
    lines.push_back(vendor_pick_line(v.code, v.name));

  tui::PickListOptions opts;
  opts.x1 = 7;
  opts.y1 = 3;
  opts.x2 = 74;
  opts.y2 = 21;
  opts.title = " Select a Vendor ";
  opts.border = tui::Border::Single;
  opts.column_width = 63;
  opts.normal = 0x70;
  opts.highlighted = 0x1F;
  opts.key_hook = editor::list_help_hook(st, ui, editor::HelpList::Vendor);
  const tui::PickResult picked = tui::run_pick_list(ui, opts, lines);

  const int chosen = picked.ended == tui::PickEnd::Enter ? picked.entry : 0;
  if (chosen <= 0) return {};
  // The file is read again: the line number names the record, not the text.
  const std::vector<catalogue::VendorEntry> again = vendor_file.list();
  if (static_cast<std::size_t>(chosen) > again.size()) return {};
  return again[static_cast<std::size_t>(chosen) - 1].code;
}

void Choose_Vendor(editor::EditorState& st, tui::Ui& ui, std::string_view code) {
  editor::renumber_changed_products(st);

  catalogue::VendorFile vendor_file = catalogue::VendorFile::open(st.korvdir);
  if (!code.empty()) {
    if (vendor_file.find(code)) st.activevendor = platform::upcase(code);
  } else if (std::string picked = PickVendor(st, ui, vendor_file); !picked.empty()) {
    st.activevendor = platform::upcase(picked);
  }
  vendor_file.close();

  if (st.activevendor.empty()) return;
  catalogue::bind_vendor_files(st.files, catalogue::vendor_dir(st.korvdir, st.activevendor));
  catalogue::load_categories(st.files);
}

}  // namespace screens
