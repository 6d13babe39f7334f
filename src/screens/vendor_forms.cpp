/*
 * Builds the vendor forms and carries out New Vendor, Edit Vendor and Delete Vendor. Create_Vendor
 * fills the form from new_vendor_defaults and hands each Save to save_new_vendor, which checks the
 * code, makes or takes over the directory and appends the record; a refusal keeps the form open.
 * Edit and Delete first pick a vendor by record number, then go through rewrite_picked_vendor or
 * remove_picked_vendor. Those reread that record with still_picked and write nothing if it no
 * longer holds the picked vendor. Each function opens the vendor file and closes it again before
 * returning.
 */
#include "screens/vendor_forms.hpp"

#include <cstdint>
#include <functional>
#include <optional>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_create.hpp"
#include "catalogue/vendor_file.hpp"
#include "ctlfiles/qtx_ctl.hpp"
#include "editor/shell_frame.hpp"
#include "platform/clock.hpp"
#include "platform/deferred_signals.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"
#include "screens/record_screen.hpp"
#include "screens/vendor_select.hpp"
#include "tui/message_box.hpp"

namespace screens {

namespace {

// Both the field width and the cut of the default merchant ID in new_vendor_defaults use this
// value, so the default always fits the field.
constexpr int kMerchantWidth = 5;

// The help topics (lines of korv_ed.hlp) of the fields and the buttons; the
// merchant ID shares the product stock's.
enum VendorTopic { kCodeTopic = 37, kNameTopic, kNewButtonsTopic, kMerchantTopic = 54, kLastordTopic = 59,
                   // The enumerators count on from the last explicit value: kNameTopic is 38,
                   // kNewButtonsTopic 39, kTonameTopic 60, kAddressTopic 61, kSysopTopic 62 and
                   // kEditButtonsTopic 63.
                   kTonameTopic, kAddressTopic, kSysopTopic, kEditButtonsTopic };

}  // namespace

forms::FormTable<catalogue::vendors> new_vendor_form() {
  namespace V = catalogue::vendor_field;
  using forms::integer, forms::text, forms::yes_no;
  return {
      {5, 6, 75, 20, " Create New Vendor "},
      {
          text<V::vendor_code>(20, 8, 8).labelled("Vendor Code").help(kCodeTopic).upper()
              .prompt("Enter a vendor code (1-8 characters, must qualify as valid directory name)"),
          text<V::merchantID>(42, 8, kMerchantWidth).labelled("Merchant ID").help(kMerchantTopic).upper().carry()
              .prompt("Enter the Merchant ID to be used for this vendor)"),
          integer<V::lastord>(62, 8).labelled("Next Invoice#").help(kLastordTopic)
              .prompt("Enter the number of the next invoice"),
          text<V::vendor_name>(20, 10, 50).labelled("Vendor Name").help(kNameTopic).carry()
              .prompt("Enter the vendor's name or description"),
          text<V::toname>(20, 12, 35).labelled("Mail To").help(kTonameTopic).carry()
              .prompt("Enter the name of the person to send the invoice to"),
          integer<V::zone>(20, 14).labelled("User ID/Zone").help(kAddressTopic).carry()
              .prompt("Enter recipient's user ID if local or Zone number if netmail"),
          integer<V::net>(30, 14).labelled("Net").help(kAddressTopic).carry()
              .prompt("Enter recipient's net number if netmail or zero if not"),
          integer<V::node>(41, 14).labelled("Node").help(kAddressTopic).carry()
              .prompt("Enter recipient's node number if netmail or zero if not"),
          integer<V::point>(53, 14).labelled("Point").help(kAddressTopic).carry()
              .prompt("Enter recipient's point number if netmail or zero if not"),
          yes_no<V::sendsysop>(20, 16).labelled("Send to Sysop").help(kSysopTopic).carry().yes_above_zero()
              .prompt("Do you want a copy of the invoice sent to the sysop?"),
      },
      {
          {"  ~S~ave  ", 25, 18, tui::tAction::Finished, kNewButtonsTopic,
           "Create the vendor with its directory and catalogue files"},
          {" ~C~ancel ", 45, 18, tui::tAction::Escaped, kNewButtonsTopic,
           "Go back to the menu without creating the vendor"},
      },
  };
}

forms::FormTable<catalogue::vendors> edit_vendor_form(std::string_view code) {
  // The edit form is derived from the new one, so a row added to new_vendor_form appears here too;
  // rows are found by their labels, so a label renamed there must be renamed here as well.
  forms::FormTable<catalogue::vendors> table = new_vendor_form();
  table.box.title = " Editing : " + std::string(code) + " ";
  // The code cannot be changed; the first row's fields move left.
  table.remove("Vendor Code");
  table.row("Merchant ID").x = 20;
  table.row("Merchant ID").prompt("Enter the Merchant ID to be used for this vendor");
  table.row("Next Invoice#").x = 45;
  for (forms::ButtonRow& b : table.buttons) b.topic = kEditButtonsTopic;
  // buttons[0] is Save and buttons[1] is Cancel, the order in which new_vendor_form lists them.
  table.buttons[0].message = "Save the vendor and go back to the menu";
  table.buttons[1].message = "Go back to the menu without saving";
  return table;
}

catalogue::vendors new_vendor_defaults(std::string_view korvdir) {
  catalogue::VendorFile file = catalogue::VendorFile::open(korvdir);
  // Only the last record is needed, so the file is closed before the defaults are built.
  const catalogue::vendors last = file.last();
  file.close();
  catalogue::vendors v;
  v.lastord = 1;
  v.merchantID = platform::cut(ctlfiles::default_merchant_id(korvdir), static_cast<std::size_t>(kMerchantWidth));
  v.toname = last.toname;
  v.zone = last.zone;
  v.net = last.net;
  v.node = last.node;
  v.point = last.point;
  // Any positive sendsysop becomes 1, and zero or a negative value becomes 0, matching how the
  // yes_no field reads the value with yes_above_zero.
  v.sendsysop = last.sendsysop > 0 ? 1 : 0;
  return v;
}

NewVendorResult save_new_vendor(std::string_view korvdir, const catalogue::vendors& entered) {
  if (auto problem = new_vendor_code_problem(korvdir, entered.vendor_code)) return {false, *problem};
  const std::string code = platform::upcase(entered.vendor_code);
  // A hang-up from here on waits until the vendor is saved (against a kill,
  // its directory is made all or nothing).
  platform::DeferredSignals hold;
  // Only a missing directory is made. A complete one is reused as it stands, and an incomplete one
  // never gets here because new_vendor_code_problem has already refused it.
  if (catalogue::vendor_dir_state(korvdir, code) == catalogue::VendorDirState::Missing) {
    try {
      catalogue::make_vendor_directory(korvdir, code, entered.vendor_name);
    } catch (const platform::RuntimeError& e) {
      return {false, vendor_dir_failure(code, e)};
    }
  }
  catalogue::vendors record = entered;
  // set_code receives the upper-cased code and the current clock second, narrowed to 16 bits.
  record.set_code(code, static_cast<std::int16_t>(platform::now().second));
  // The record is appended only once the directory exists; if make_vendor_directory throws, the
  // function has already returned.
  catalogue::append_vendor(korvdir, record);
  return {true, {}};
}

namespace {

// New Vendor and Edit Vendor copy and paste each other's vendors.
const RecordScreen<catalogue::vendors> kVendorScreen{.table = new_vendor_form, .clipboard = true};
using VendorForm = forms::RecordForm<catalogue::vendors>;

// The vendor the sysop picks from the list; nothing when none.
std::optional<PickedVendor> pick_vendor(editor::EditorState& st, tui::Ui& ui) {
  catalogue::VendorFile file = catalogue::VendorFile::open(st.korvdir);
  // The file is closed as soon as the pick is made, so the picked number has to be checked again
  // by still_picked before any write.
  std::optional<PickedVendor> picked = pick_vendor_record(st, ui, file);
  file.close();
  return picked;
}

}  // namespace

bool remove_picked_vendor(editor::EditorState& st, const PickedVendor& picked) {
  catalogue::VendorFile file = catalogue::VendorFile::open(st.korvdir);
  const bool there = still_picked(file, picked).has_value();
  if (there) {
    // Both sides are upper-cased, so the match holds whatever case either code was stored in.
    if (platform::upcase(picked.record.code()) == platform::upcase(st.activevendor))
      st.activevendor.clear();
    file.remove(picked.number);
  }
  file.close();
  return there;
}

bool rewrite_picked_vendor(std::string_view korvdir, const PickedVendor& picked,
                           const std::function<void(catalogue::vendors&)>& edit) {
  catalogue::VendorFile file = catalogue::VendorFile::open(korvdir);
  std::optional<catalogue::vendors> now = still_picked(file, picked);
  if (now) {
    // edit sees the record as it reads now, so fields the form did not change keep their current
    // stored values.
    edit(*now);
    file.write(picked.number, *now);
  }
  file.close();
  return now.has_value();
}

void Create_Vendor(editor::EditorState& st, tui::Ui& ui) {
  const catalogue::vendors entered = new_vendor_defaults(st.korvdir);
  run_record_screen(kVendorScreen, st, ui, entered, [&](tui::tAction ended, VendorForm& form) {
    if (ended != tui::tAction::Finished) return true;
    // Each Save starts again from the defaults rather than from an earlier refused attempt;
    // form.store then adds the fields the sysop changed.
    catalogue::vendors record = entered;
    form.store(record);
    NewVendorResult saved = save_new_vendor(st.korvdir, record);
    // Returning true closes the screen after a successful save; any ending other than Finished has
    // already closed it without saving.
    if (saved) return true;
    // A code that cannot be used is refused with its reason; the form stays
    // open on the code field.
    editor::error_box(st, ui, "Error", saved.problem);
    form.start_on("Vendor Code");
    return false;
  });
}

void Edit_Vendor(editor::EditorState& st, tui::Ui& ui) {
  widgets::Frame frame = editor::editor_frame(st, ui);
  frame.TopHelp(editor::kRecordFormTopLine);
  const std::optional<PickedVendor> picked = pick_vendor(st, ui);
  const std::string code = picked ? picked->record.code() : std::string();
  // A listed code that cannot name a directory opens no form. With nothing picked, neither branch
  // runs and only the desktop is cleared.
  if (auto problem = picked ? listed_code_problem(code) : std::nullopt) {
    editor::error_box(st, ui, "Error", *problem);
  } else if (picked) {
    const auto save = [&](tui::tAction ended, VendorForm& form) {
      // Only the fields the sysop changed; code and scramble code stay.
      // Saved onto the record picked, read again: never onto another vendor
      // that took its place meanwhile.
      if (ended == tui::tAction::Finished &&
          !rewrite_picked_vendor(st.korvdir, *picked, [&](catalogue::vendors& r) { form.store(r); }))
        editor::error_box(st, ui, "Error", vendor_moved_lines(code));
      return true;
    };
    // The form starts from the record as picked, while the save closure rereads the file so that
    // only the changed fields reach the stored record.
    run_record_screen(kVendorScreen, edit_vendor_form(code), st, ui, picked->record, save);
  }
  frame.ClearDesktop();
}

void Delete_Vendor(editor::EditorState& st, tui::Ui& ui) {
  widgets::Frame frame = editor::editor_frame(st, ui);
  const std::optional<PickedVendor> picked = pick_vendor(st, ui);
  const std::string code = picked ? picked->record.code() : std::string();
  if (picked) {
    // The top line is blanked while the confirmation box stands and restored by TopNormal once the
    // answer is in.
    frame.ClearTop();
    const tui::tAction answer = tui::prompt_box(
        ui, " Please Confirm ",
        {"", " You are about to delete the vendor; ", " ", " " + platform::centred(code, 38) + " ", " ",
         " Are you sure you want to do this?", ""},
        tui::tAction::Stop1, tui::tAction::Escaped, tui::BoxLook{tui::Border::Single, std::nullopt});
    frame.TopNormal();
    // Only No and Esc keep the vendor; Yes and F10 (Finished) delete it.
    if (answer != tui::tAction::Escaped && !remove_picked_vendor(st, *picked))
      editor::error_box(st, ui, "Error", vendor_moved_lines(code));
  }
  frame.ClearDesktop();
}

}  // namespace screens
