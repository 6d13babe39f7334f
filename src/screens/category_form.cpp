#include "screens/category_form.hpp"

#include <cstddef>
#include <string_view>
#include <utility>

#include "catalogue/category_list.hpp"
#include "catalogue/product_file.hpp"
#include "editor/shell_frame.hpp"
#include "platform/deferred_signals.hpp"
#include "platform/text.hpp"
#include "screens/record_screen.hpp"
#include "storage/rollback_journal.hpp"
#include "tui/message_box.hpp"

namespace screens {

namespace {

// The help topics (lines of korv_ed.hlp) of the name and the buttons.
enum CategoryTopic { kNameTopic = 10, kButtonsTopic = 11 };

// Both names of the rename box stand in the middle of this many columns.
constexpr std::size_t kNameColumns = 35;

// The question of both boxes: only No and Esc cancel.
bool confirmed(editor::EditorState& st, tui::Ui& ui, const std::vector<std::string>& lines) {
  widgets::Frame frame = editor::editor_frame(st, ui);
  frame.ClearTop();
  const tui::tAction answer = tui::prompt_box(ui, " Please Confirm ", lines, tui::tAction::Stop1,
                                              tui::tAction::Escaped,
                                              tui::BoxLook{tui::Border::Single, std::nullopt});
  frame.TopNormal();
  return answer != tui::tAction::Escaped;
}

// Save: the entry becomes `new_name`. Products in the old category follow
// it when the sysop agrees; when he does not, nothing changes.
void save_catagory(editor::EditorState& st, tui::Ui& ui, std::size_t index, const std::string& old_name,
                   const std::string& new_name) {
  storage::RecordFile prodfile = catalogue::open_products(st.files.prodfile);
  bool carry = false;
  // Letter case counts here: books to Books is a rename too.
  if (!old_name.empty() && old_name != new_name && catalogue::cat_in_prod(prodfile, old_name)) {
    if (!confirmed(st, ui, rename_question(old_name, new_name))) {
      prodfile.close();
      editor::error_box(st, ui, "Canceled", {"Catagory not renamed"});
      return;
    }
    carry = true;
  }
  std::vector<std::string> names = st.files.catagories;
  names[index] = new_name;
  // The products and the list are one change: a kill or a full disk leaves
  // both old or both new, and a hang-up waits for both.
  platform::DeferredSignals hold;
  if (carry) {
    const storage::Companion list = catalogue::catsave_with_products(st.files.catfile, names);
    catalogue::carry_category_rename(prodfile, old_name, new_name, &list);
  } else {
    catalogue::catsave(st.files.catfile, names);
  }
  prodfile.close();
  st.files.catagories = std::move(names);
}

// Delete: the entry goes, and with it the products in that category once
// the sysop agrees; a category nobody uses goes without a question.
void delete_catagory(editor::EditorState& st, tui::Ui& ui, std::size_t index, const std::string& name) {
  storage::RecordFile prodfile = catalogue::open_products(st.files.prodfile);
  bool carry = false;
  if (catalogue::cat_in_prod(prodfile, name)) {
    if (!confirmed(st, ui, delete_question())) {
      prodfile.close();
      editor::error_box(st, ui, "Canceled", {"Catagory not deleted"});
      return;
    }
    carry = true;
  }
  std::vector<std::string> names = st.files.catagories;
  names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
  // As for a rename: one change, which a hang-up waits for.
  platform::DeferredSignals hold;
  if (carry) {
    const storage::Companion list = catalogue::catsave_with_products(st.files.catfile, names);
    catalogue::delete_category_products(prodfile, name, &list);
  } else {
    catalogue::catsave(st.files.catfile, names);
  }
  prodfile.close();
  st.files.catagories = std::move(names);
  if (st.lastcatpick > 1) --st.lastcatpick;
}

}  // namespace

forms::FormTable<CategoryName> category_form() {
  using forms::text;
  return {
      {12, 6, 68, 12, " Catagory Name "},
      {
          // A name read from the file may be one character longer than
          // the field takes; it is shown and kept whole.
          text<forms::member<&CategoryName::name, catalogue::kCategoryLineLimit>>(30, 8, 35)
              .labelled("Category Name").help(kNameTopic).prompt("Enter the category name"),
      },
      {
          {"  ~S~ave  ", 16, 10, tui::tAction::Finished, kButtonsTopic,
           "Save the category name and go back to the list"},
          {" ~C~ancel ", 36, 10, tui::tAction::Escaped, kButtonsTopic,
           "Go back to the list without saving"},
          {" ~D~elete ", 56, 10, tui::tAction::Stop1, kButtonsTopic,
           "Delete the category (its products only after a question)"},
      },
  };
}

std::vector<std::string> rename_question(const std::string& old_name, const std::string& new_name) {
  return {"",
          " There are products in the category; ",
          " ",
          " " + platform::centred(old_name, kNameColumns) + " ",
          " ",
          " Do you want update all of them to; ",
          "",
          " " + platform::centred(new_name, kNameColumns) + " ",
          ""};
}

std::vector<std::string> delete_question() {
  return {"", " There are products in this category! ", " ", " Do you want to delete them now?      ", ""};
}

// No clipboard slot and no list: F2, F4 and F5 do nothing on this form.
const RecordScreen<CategoryName> kCategoryScreen{.table = category_form};

void edit_catagory(editor::EditorState& st, tui::Ui& ui, int index) {
  const std::size_t at = static_cast<std::size_t>(index);
  if (index < 0 || at >= st.files.catagories.size()) return;
  const CategoryName old{st.files.catagories[at]};
  // The questions come up over the form; it goes when the work is done.
  run_record_screen(kCategoryScreen, st, ui, old, [&](tui::tAction ended, forms::RecordForm<CategoryName>& form) {
    if (ended == tui::tAction::Finished) save_catagory(st, ui, at, old.name, form.current().name);
    else if (ended == tui::tAction::Stop1) delete_catagory(st, ui, at, old.name);
    // Cancel: an entry just inserted stays, empty.
    return true;
  });
}

}  // namespace screens
