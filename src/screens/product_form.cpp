#include "screens/product_form.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "catalogue/product_file.hpp"
#include "controls/form_box.hpp"
#include "controls/qv_controls.hpp"
#include "editor/help_entry.hpp"
#include "editor/hooks.hpp"
#include "editor/shell_frame.hpp"
#include "screens/category_pick.hpp"
#include "screens/product_list.hpp"
#include "tui/form.hpp"

namespace screens {

namespace {

constexpr std::string_view kFormTopLine = "~F1~ Help  ~F4~ Copy  ~F5~ Paste";
constexpr std::string_view kNotesPrompt = "Enter a detailed description of your product here (Optional)";

// Field identifiers: they choose the help topic of the focused field.
enum ProductFieldId { kCategoryId = 2, kDescId = 3, kNotesId = 4, kUsermodsId = 5, kPriceId = 6,
                      kWeightId = 7, kButtonsId = 8, kQtyId = 9, kMaxId = 10, kDnldId = 11, kCmdId = 12 };

class ProductFormView {
 public:
  ProductFormView(editor::EditorState& st, tui::Ui& ui)
      : st_(st), ui_(ui), box_(ui, 2, 2, 78, 24, " Product Information "), form_(ui),
        // Built like the others but never placed: the stock quantity
        // passes through every save unchanged.
        qty_(67, 20, 4) {
    controls::add_form_keys(
        form_, [this](int id) { editor::EdProdHelp(st_, ui_, static_cast<std::uint16_t>(id)); });
    catagory_ = &text(15, 4, 35, "Category", kCategoryId, false,
                      "Enter the category of this product or press F2 to select from list");
    desc_ = &text(15, 6, 60, "Desc", kDescId, false, "Enter the main product description");
    for (int i = 0; i < 5; ++i) {
      std::string_view label = i == 0 ? "Extended" : i == 1 ? "Description" : "";
      notes_[static_cast<std::size_t>(i)] = &text(15, 8 + i, 60, label, kNotesId, false, kNotesPrompt);
    }
    usermods_ = &text(15, 14, 60, "User Mods", kUsermodsId, true, "Enter user mod info or leave blank for none");
    cmdline_ = &text(15, 16, 60, "Execute", kCmdId, true,
                     "Enter command line to execute after this item is purchased");
    dnldline_ = &text(15, 18, 60, "Download", kDnldId, false, "Enter the full path & file name of file to download");
    price_ = &fixed(15, 20, 10, 2, "Amount", kPriceId, "Enter price for this item");
    weight_ = &fixed(37, 20, 10, 3, "Weight", kWeightId, "Enter the weight of this item in pounds");
    maxperord_ = &form_.Make<controls::QVIntIOOBJ>(57, 20, 4);
    maxperord_->SetRules(tui::EraseDefault);
    maxperord_->SetLabel("Max");
    maxperord_->SetMessage("Enter the maximum qty per order or -1 to disable this feature");
    maxperord_->SetID(kMaxId);
    tax_ = &fixed(67, 20, 4, 2, "Tax", kWeightId, "Enter the tax percentage for this item");
    qty_.SetRules(tui::EraseDefault);
    qty_.SetLabel("Qty");
    qty_.SetMessage("Enter the quantity in stock or -1 to disable this feature");
    qty_.SetID(kQtyId);
    controls::add_button(form_, 16, 22, "  ~S~ave  ", tui::tAction::Finished, kButtonsId);
    controls::add_button(form_, 36, 22, " ~C~ancel ", tui::tAction::Escaped, kButtonsId);
    controls::add_button(form_, 56, 22, " ~D~elete ", tui::tAction::Stop1, kButtonsId);

    hooks_.fields.product = {[this] { return fields(); },
                             [this](const editor::ProductFields& f) { set_fields(f); }};
    hooks_.catget = [this] { return catget(st_, ui_); };
    editor::install_hooks(form_, hooks_, true);
  }

  void set(const catalogue::Products& pd) {
    editor::ProductFields f;
    f.desc = pd.desc;
    f.usermods = pd.usermods;
    f.cmdline = pd.cmdline;
    f.catagory = pd.catagory;
    for (std::size_t i = 0; i < f.notes.size(); ++i) f.notes[i] = pd.notes[i];
    f.dnldline = pd.dnldline;
    f.weight = pd.weight;
    f.tax = pd.tax;
    f.price = pd.price;
    f.maxperord = pd.maxperord;
    f.qty = pd.qty;
    set_fields(f);
  }

  // The form's values into the record; version and item number stay.
  void get(catalogue::Products& pd) const {
    const editor::ProductFields f = fields();
    pd.desc = f.desc;
    pd.usermods = f.usermods;
    pd.cmdline = f.cmdline;
    pd.catagory = f.catagory;
    for (std::size_t i = 0; i < f.notes.size(); ++i) pd.notes[i] = f.notes[i];
    pd.dnldline = f.dnldline;
    pd.weight = static_cast<float>(f.weight);
    pd.tax = static_cast<float>(f.tax);
    pd.price = static_cast<float>(f.price);
    pd.maxperord = static_cast<std::int16_t>(f.maxperord);
    pd.qty = static_cast<std::int16_t>(f.qty);
  }

  tui::tAction run() { return form_.Go(); }

 private:
  controls::QVStringIOOBJ& text(int x, int y, int width, std::string_view label, int id, bool upper,
                                std::string_view prompt) {
    auto& field = form_.Make<controls::QVStringIOOBJ>(x, y, width);
    field.SetUpperCase(upper);
    field.SetLabel(label);
    field.SetMessage(prompt);
    field.SetID(id);
    return field;
  }

  controls::QVFixedRealIOOBJ& fixed(int x, int y, int whole, int dp, std::string_view label, int id,
                                    std::string_view prompt) {
    auto& field = form_.Make<controls::QVFixedRealIOOBJ>(x, y, whole, dp);
    field.SetRules(tui::EraseDefault);
    field.SetLabel(label);
    field.SetMessage(prompt);
    field.SetID(id);
    return field;
  }

  editor::ProductFields fields() const {
    editor::ProductFields f;
    f.desc = desc_->GetValue();
    f.usermods = usermods_->GetValue();
    f.cmdline = cmdline_->GetValue();
    f.catagory = catagory_->GetValue();
    for (std::size_t i = 0; i < f.notes.size(); ++i) f.notes[i] = notes_[i]->GetValue();
    f.dnldline = dnldline_->GetValue();
    f.weight = weight_->GetValue();
    f.tax = tax_->GetValue();
    f.price = price_->GetValue();
    f.maxperord = maxperord_->GetValue();
    f.qty = qty_.GetValue();
    return f;
  }

  void set_fields(const editor::ProductFields& f) {
    desc_->SetValue(f.desc);
    usermods_->SetValue(f.usermods);
    cmdline_->SetValue(f.cmdline);
    catagory_->SetValue(f.catagory);
    for (std::size_t i = 0; i < f.notes.size(); ++i) notes_[i]->SetValue(f.notes[i]);
    dnldline_->SetValue(f.dnldline);
    weight_->SetValue(f.weight);
    tax_->SetValue(f.tax);
    price_->SetValue(f.price);
    maxperord_->SetValue(f.maxperord);
    qty_.SetValue(f.qty);
  }

  editor::EditorState& st_;
  tui::Ui& ui_;
  controls::FormBox box_;
  tui::FormOBJ form_;
  editor::HookContext hooks_{st_, ui_, {}, {}};
  controls::QVIntIOOBJ qty_;
  controls::QVStringIOOBJ* catagory_ = nullptr;
  controls::QVStringIOOBJ* desc_ = nullptr;
  std::array<controls::QVStringIOOBJ*, 5> notes_{};
  controls::QVStringIOOBJ* usermods_ = nullptr;
  controls::QVStringIOOBJ* cmdline_ = nullptr;
  controls::QVStringIOOBJ* dnldline_ = nullptr;
  controls::QVFixedRealIOOBJ* price_ = nullptr;
  controls::QVFixedRealIOOBJ* weight_ = nullptr;
  controls::QVIntIOOBJ* maxperord_ = nullptr;
  controls::QVFixedRealIOOBJ* tax_ = nullptr;
};

}  // namespace

void Edit_product(editor::EditorState& st, tui::Ui& ui, platform::RecordFile& prodfile, int position) {
  // The position came from the list; check it against the file as it is now.
  const std::size_t at = static_cast<std::size_t>(position);
  if (position < 0 || at >= prodfile.count()) return;
  controls::Frame frame = editor::editor_frame(st, ui);
  frame.TopHelp(kFormTopLine);
  st.currentscreen = editor::PRODUCTSCR;
  catalogue::Products pd = catalogue::Products::decode(prodfile.read(at));
  frame.ClearBottom();
  tui::tAction ended;
  {
    ProductFormView view(st, ui);
    view.set(pd);
    ended = view.run();
    if (ended == tui::tAction::Finished) view.get(pd);
  }
  if (ended == tui::tAction::Finished) {
    st.prodchanged = true;
    prodfile.write(at, pd.encode());
  } else if (ended == tui::tAction::Stop1) {
    catalogue::Delete_Product(prodfile, at);
  }
  frame.ClearDesktop();
}

void edit_products(editor::EditorState& st, tui::Ui& ui) {
  platform::RecordFile prodfile = catalogue::open_products(st.files.prodfile);
  edit_record_list(st, st.lastprodpick,
                   {[&] { return PickProduct(st, ui, prodfile); },
                    [&](int position) { Edit_product(st, ui, prodfile, position); },
                    [&](int position) {
                      catalogue::Insert_Product(prodfile, static_cast<std::size_t>(position));
                      st.prodchanged = true;
                    }});
  prodfile.close();
}

}  // namespace screens
