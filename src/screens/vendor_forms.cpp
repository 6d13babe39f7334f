#include "screens/vendor_forms.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "catalogue/file_set.hpp"
#include "catalogue/vendor_create.hpp"
#include "catalogue/vendor_file.hpp"
#include "control/qtx_ctl.hpp"
#include "controls/form_box.hpp"
#include "controls/korvhelp.hpp"
#include "controls/qv_controls.hpp"
#include "editor/help_entry.hpp"
#include "editor/hooks.hpp"
#include "editor/shell_frame.hpp"
#include "platform/clock.hpp"
#include "platform/deferred_signals.hpp"
#include "platform/files.hpp"
#include "platform/text.hpp"
#include "screens/vendor_select.hpp"
#include "tui/form.hpp"
#include "tui/message_box.hpp"

namespace screens {

namespace {

constexpr std::size_t kMerchantWidth = 5;

// The invoice recipient a record holds: New Vendor starts with the last
// record's, Edit Vendor with the picked vendor's.
void take_recipient(const catalogue::vendors& r, editor::VendorFields& f) {
  f.toname = r.toname;
  f.zone = r.zone;
  f.net = r.net;
  f.node = r.node;
  f.point = r.point;
  f.sendtosysop = r.sendsysop > 0;
}

}  // namespace

VendorForm new_vendor_defaults(std::string_view korvdir) {
  catalogue::VendorFile file = catalogue::VendorFile::open(korvdir);
  catalogue::vendors last = file.last();
  file.close();
  VendorForm form;
  form.lastord = 1;
  form.fields.merchantID = platform::cut(control::default_merchant_id(korvdir), kMerchantWidth);
  take_recipient(last, form.fields);
  return form;
}

VendorForm vendor_form_of(const catalogue::vendors& r) {
  VendorForm form;
  form.code = r.code();
  form.lastord = r.lastord;
  form.fields.vendorname = r.vendor_name;
  form.fields.merchantID = r.merchantID;
  take_recipient(r, form.fields);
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

NewVendorResult save_new_vendor(std::string_view korvdir, const VendorForm& form) {
  if (auto problem = new_vendor_code_problem(korvdir, form.code)) return {false, *problem};
  const std::string code = platform::upcase(form.code);
  // A hang-up from here on waits until the vendor is saved (against a kill,
  // its directory is made all or nothing).
  platform::DeferredSignals hold;
  if (catalogue::vendor_dir_state(korvdir, code) == catalogue::VendorDirState::Missing) {
    try {
      catalogue::make_vendor_directory(korvdir, code, form.fields.vendorname);
    } catch (const platform::RuntimeError& e) {
      return {false, vendor_dir_failure(code, e)};
    }
  }
  catalogue::vendors record;
  apply_vendor_form(record, form);
  record.set_code(code, static_cast<std::int16_t>(platform::now().second));
  catalogue::append_vendor(korvdir, record);
  return {true, {}};
}

namespace {

// The top line of the editor's record forms.
constexpr std::string_view kFormTopLine = "~F1~ Help  ~F4~ Copy  ~F5~ Paste";

// Field identifiers: they choose the help topic of the focused field.
enum VendorFieldId { kCodeId = 1, kNameId = 2, kNewButtonsId = 3, kMerchantId = 4, kLastordId = 5,
                     kTonameId = 6, kAddressId = 7, kSysopId = 8, kEditButtonsId = 9 };

// The controls of one vendor form, shared by New Vendor and Edit Vendor.
class VendorFormView {
 public:
  VendorFormView(editor::EditorState& st, tui::Ui& ui, const std::string& title, bool with_code)
      : st_(st), ui_(ui), box_(ui, 5, 6, 75, 20, title), form_(ui) {
    controls::add_form_keys(
        form_, [this](int id) { editor::VendEdHelp(st_, ui_, static_cast<std::uint16_t>(id)); });

    const int lastord_x = with_code ? 62 : 45;
    const int merchant_x = with_code ? 42 : 20;
    if (with_code) {
      code_ = &text(20, 8, 8, "Vendor Code", kCodeId, true,
                    "Enter a vendor code (1-8 characters, must qualify as valid directory name)");
    }
    merchant_ = &text(merchant_x, 8, 5, "Merchant ID", kMerchantId, true,
                      with_code ? "Enter the Merchant ID to be used for this vendor)"
                                : "Enter the Merchant ID to be used for this vendor");
    lastord_ = &number(lastord_x, 8, 10, "Next Invoice#", kLastordId,
                       "Enter the number of the next invoice");
    name_ = &text(20, 10, 50, "Vendor Name", kNameId, false, "Enter the vendor's name or description");
    toname_ = &text(20, 12, 35, "Mail To", kTonameId, false,
                    "Enter the name of the person to send the invoice to");
    zone_ = &number(20, 14, 5, "User ID/Zone", kAddressId,
                    "Enter recipient's user ID if local or Zone number if netmail");
    net_ = &number(30, 14, 5, "Net", kAddressId, "Enter recipient's net number if netmail or zero if not");
    node_ = &number(41, 14, 5, "Node", kAddressId,
                    "Enter recipient's node number if netmail or zero if not");
    point_ = &number(53, 14, 5, "Point", kAddressId,
                     "Enter recipient's point number if netmail or zero if not");
    sysop_ = &form_.Make<controls::QVBooleanIOOBJ>(20, 16, " Yes ", " No ");
    sysop_->SetLabel("Send to Sysop");
    sysop_->SetMessage(2, 25, "Do you want a copy of the invoice sent to the sysop?");
    sysop_->SetID(kSysopId);
    const int buttons_id = with_code ? kNewButtonsId : kEditButtonsId;
    controls::add_button(form_, 25, 18, "  ~S~ave  ", tui::tAction::Finished, buttons_id);
    controls::add_button(form_, 45, 18, " ~C~ancel ", tui::tAction::Escaped, buttons_id);

    hooks_.fields.vendor = {[this] { return fields(); },
                            [this](const editor::VendorFields& f) { set_fields(f); }};
    editor::install_hooks(form_, hooks_);
  }

  // The next run starts on the code field (after a refused code).
  void focus_code() { form_.SetStartID(kCodeId); }

  void set(const VendorForm& v) {
    if (code_) code_->SetValue(v.code);
    lastord_->SetValue(v.lastord);
    set_fields(v.fields);
  }

  VendorForm get() const {
    VendorForm v;
    if (code_) v.code = code_->GetValue();
    v.lastord = lastord_->GetValue();
    v.fields = fields();
    return v;
  }

  tui::tAction run() { return form_.Go(); }

 private:
  controls::QVStringIOOBJ& text(int x, int y, int width, std::string_view label, int id, bool upper,
                                std::string_view prompt) {
    auto& field = form_.Make<controls::QVStringIOOBJ>(x, y, width);
    field.SetUpperCase(upper);
    field.SetLabel(label);
    field.SetMessage(2, 25, prompt);
    field.SetID(id);
    return field;
  }

  controls::QVIntIOOBJ& number(int x, int y, int width, std::string_view label, int id,
                               std::string_view prompt) {
    auto& field = form_.Make<controls::QVIntIOOBJ>(x, y, width);
    field.SetLabel(label);
    field.SetMessage(2, 25, prompt);
    field.SetID(id);
    return field;
  }

  editor::VendorFields fields() const {
    editor::VendorFields f;
    f.vendorname = name_->GetValue();
    f.merchantID = merchant_->GetValue();
    f.zone = zone_->GetValue();
    f.net = net_->GetValue();
    f.node = node_->GetValue();
    f.point = point_->GetValue();
    f.sendtosysop = sysop_->GetValue();
    f.toname = toname_->GetValue();
    return f;
  }

  void set_fields(const editor::VendorFields& f) {
    name_->SetValue(f.vendorname);
    merchant_->SetValue(f.merchantID);
    zone_->SetValue(f.zone);
    net_->SetValue(f.net);
    node_->SetValue(f.node);
    point_->SetValue(f.point);
    sysop_->SetValue(f.sendtosysop);
    toname_->SetValue(f.toname);
  }

  editor::EditorState& st_;
  tui::Ui& ui_;
  controls::FormBox box_;
  tui::FormOBJ form_;
  editor::HookContext hooks_{st_, ui_, {}, {}};
  controls::QVStringIOOBJ* code_ = nullptr;
  controls::QVStringIOOBJ* merchant_ = nullptr;
  controls::QVIntIOOBJ* lastord_ = nullptr;
  controls::QVStringIOOBJ* name_ = nullptr;
  controls::QVStringIOOBJ* toname_ = nullptr;
  controls::QVIntIOOBJ* zone_ = nullptr;
  controls::QVIntIOOBJ* net_ = nullptr;
  controls::QVIntIOOBJ* node_ = nullptr;
  controls::QVIntIOOBJ* point_ = nullptr;
  controls::QVBooleanIOOBJ* sysop_ = nullptr;
};

// The code in the middle of 38 columns.
std::string centred(std::string_view text, std::size_t width) {
  std::string out;
  if (text.size() < width) out.assign((width - text.size()) / 2, ' ');
  out += text;
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

// The vendor the sysop picks from the list; nothing when none.
std::optional<PickedVendor> pick_vendor(editor::EditorState& st, tui::Ui& ui) {
  catalogue::VendorFile file = catalogue::VendorFile::open(st.korvdir);
  std::optional<PickedVendor> picked = PickVendorRecord(st, ui, file);
  file.close();
  return picked;
}

}  // namespace

bool remove_picked_vendor(editor::EditorState& st, const PickedVendor& picked) {
  catalogue::VendorFile file = catalogue::VendorFile::open(st.korvdir);
  const bool there = still_picked(file, picked).has_value();
  if (there) {
    if (platform::upcase(picked.record.code()) == platform::upcase(st.activevendor))
      st.activevendor.clear();
    file.remove(picked.number);
  }
  file.close();
  return there;
}

bool rewrite_picked_vendor(std::string_view korvdir, const PickedVendor& picked, const VendorForm& form) {
  catalogue::VendorFile file = catalogue::VendorFile::open(korvdir);
  std::optional<catalogue::vendors> now = still_picked(file, picked);
  if (now) {
    apply_vendor_form(*now, form);
    file.write(picked.number, *now);
  }
  file.close();
  return now.has_value();
}

void Create_Vendor(editor::EditorState& st, tui::Ui& ui) {
  controls::Frame frame = editor::editor_frame(st, ui);
  frame.TopHelp(kFormTopLine);
  st.currentscreen = editor::VENDORSCR;
  frame.ClearBottom();
  const VendorForm defaults = new_vendor_defaults(st.korvdir);
  {
    VendorFormView view(st, ui, " Create New Vendor ", true);
    view.set(defaults);
    // A code that cannot be used is refused with its reason; the form stays
    // open on the code field.
    while (view.run() == tui::tAction::Finished) {
      NewVendorResult saved = save_new_vendor(st.korvdir, view.get());
      if (saved) break;
      editor::error_box(st, ui, "Error", saved.problem);
      view.focus_code();
    }
  }
  frame.ClearDesktop();
}

void Edit_Vendor(editor::EditorState& st, tui::Ui& ui) {
  controls::Frame frame = editor::editor_frame(st, ui);
  frame.TopHelp(kFormTopLine);
  st.currentscreen = editor::VENDORSCR;
  const std::optional<PickedVendor> picked = pick_vendor(st, ui);
  const std::string code = picked ? picked->record.code() : std::string();
  if (auto problem = picked ? listed_code_problem(code) : std::nullopt) {
    editor::error_box(st, ui, "Error", *problem);
  } else if (picked) {
    frame.ClearBottom();
    VendorFormView view(st, ui, " Editing : " + code + " ", false);
    view.set(vendor_form_of(picked->record));
    // Saved onto the record picked, read again: never onto another vendor
    // that took its place meanwhile.
    if (view.run() == tui::tAction::Finished && !rewrite_picked_vendor(st.korvdir, *picked, view.get()))
      editor::error_box(st, ui, "Error", vendor_moved_lines(code));
  }
  frame.ClearDesktop();
}

void Delete_Vendor(editor::EditorState& st, tui::Ui& ui) {
  controls::Frame frame = editor::editor_frame(st, ui);
  const std::optional<PickedVendor> picked = pick_vendor(st, ui);
  const std::string code = picked ? picked->record.code() : std::string();
  if (picked) {
    frame.ClearTop();
    const tui::tAction answer = tui::prompt_box(
        ui, " Please Confirm ",
        {"", " You are about to delete the vendor; ", " ", " " + centred(code, 38) + " ", " ",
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
