// The form hooks and the clipboard at the level of the hook: fields in,
// fields out, and the boxes they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/qv_controls.hpp"
#include "editor/hooks.hpp"
#include "tui/form.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using namespace editor;

// A form of each kind, bound to plain values the test sets and reads.
class Hooks : public ::testing::Test {
 protected:
  // The member order below (st, term, ui, hc) lets ui be built on a constructed term, and hc on a
  // constructed st and ui. Each field group's getter and setter then read and write the fixture's
  // own members. A copy (F4) therefore sees what the test set, and a paste (F5) lands where the
  // test reads it.
  Hooks() : ui(term), hc{st, ui, {}, {}} {
    hc.fields.product = {[this] { return product; }, [this](const ProductFields& f) { product = f; }};
    hc.fields.shipper = {[this] { return shipper; }, [this](const ShipperFields& f) { shipper = f; }};
    hc.fields.pay = {[this] { return pay; }, [this](const PayFields& f) { pay = f; }};
    hc.fields.vendor = {[this] { return vendor; }, [this](const VendorFields& f) { vendor = f; }};
    st.fullversion = true;
    st.activevendor = "ABC";
  }

  // Presses a key on the form with code `screen`; `then` are the events the
  // boxes it may show get (a box that is not expected runs the script dry).
  tui::tAction press(int screen, int key, std::vector<tui::Event> then = {}, int id = 1) {
    // KeyHook is given no screen code, so the form it acts on comes from st.currentscreen, which
    // is set first.
    st.currentscreen = screen;
    // The events are queued before the call because any box the hook opens reads its keys from the
    // script while the hook is still running.
    term.add(then);
    int x = 0, y = 0;
    return KeyHook(hc, key, x, y, id);
  }
  // The row a box's text stands on, when the last screen drawn shows it.
  bool shown(const std::string& text) const {
    for (int y = 1; y <= 25; ++y)
      if (term.last_drawn().row(y).find(text) != std::string::npos) return true;
    return false;
  }

  EditorState st;
  tui::ScriptTerminal term;
  tui::Ui ui;
  HookContext hc;
  ProductFields product;
  ShipperFields shipper;
  PayFields pay;
  VendorFields vendor;
};

// Enter, queued after each copy or refused paste to dismiss the box it shows.
const tui::Event kOk = tui::key(keys::kEnter);

TEST_F(Hooks, ProductCopyAndPasteCarriesEveryFieldCutToTheRecord) {
  // The description is seventy characters long, so getting back sixty 'd's after the paste shows
  // it is cut to 60 on its way through the clipboard.
  product.desc = std::string(70, 'd');
  product.usermods = "MODS";
  product.cmdline = "RUN.BAT";
  product.catagory = "Books";
  product.notes = {"n1", "n2", "n3", "n4", "n5"};
  product.dnldline = "C:\\FILES\\X.ZIP";
  product.weight = 2.5;
  product.tax = 7.25;
  product.price = 19.99;
  product.maxperord = 3;
  product.qty = 42;
  // F4 copies the product fields and the queued Enter closes the completion box. The hook returns
  // None, where a paste returns Refresh.
  EXPECT_EQ(press(PRODUCTSCR, keys::kF4, {kOk}), tui::tAction::None);
  EXPECT_TRUE(shown(" Copy to clipboard complete. "));
  EXPECT_TRUE(shown("\xC4  Clipboard  \xC4"));  // single border, title as given
  EXPECT_EQ(term.last_drawn().row(1), std::string(80, ' '));  // no top line while it shows
  // last_drawn() is the frame with the box still up. ui.screen is the state after the hook
  // returned, with the standard top line back.
  EXPECT_EQ(ui.screen.text(2, 1, 7), "F1-Help");  // the standard one afterwards
  // currentclip records the screen code the copy came from, which a paste compares with its own
  // form.
  EXPECT_EQ(st.clip.currentclip, PRODUCTSCR);

  const ProductFields copied = product;
  // The record is emptied and given another description, so every check after the paste sees a
  // value the paste itself wrote.
  product = ProductFields{};
  product.desc = "Other";
  EXPECT_EQ(press(PRODUCTSCR, keys::kF5), tui::tAction::Refresh);
  EXPECT_EQ(product.desc, std::string(60, 'd'));
  EXPECT_EQ(product.usermods, "MODS");
  EXPECT_EQ(product.cmdline, "RUN.BAT");
  EXPECT_EQ(product.catagory, "Books");
  EXPECT_EQ(product.notes, copied.notes);
  EXPECT_EQ(product.dnldline, copied.dnldline);
  EXPECT_FLOAT_EQ(product.weight, 2.5f);
  EXPECT_FLOAT_EQ(product.tax, 7.25f);
  EXPECT_FLOAT_EQ(product.price, 19.99f);
  EXPECT_EQ(product.maxperord, 3);
  EXPECT_EQ(product.qty, 42);
}

TEST_F(Hooks, ShipperAndVendorRoundTrip) {
  shipper = {"UPS Ground", 1, 4.5, 2, 1.25};
  press(SHIPPERSCR, keys::kF4, {kOk});
  shipper = {};
  EXPECT_EQ(press(SHIPPERSCR, keys::kF5), tui::tAction::Refresh);
  EXPECT_EQ(shipper.method, "UPS Ground");
  EXPECT_DOUBLE_EQ(shipper.weighta, 1);
  EXPECT_DOUBLE_EQ(shipper.pricea, 4.5);
  EXPECT_DOUBLE_EQ(shipper.weightb, 2);
  EXPECT_DOUBLE_EQ(shipper.priceb, 1.25);

  vendor = {"Books and more", "ABCDE", 1, 275, 12, 3, true, "Jane"};
  press(VENDORSCR, keys::kF4, {kOk});
  // The yes/no field is held in the clipboard as the integer 1.
  EXPECT_EQ(st.clip.vdclip.sendsysop, 1);
  vendor = {};
  EXPECT_EQ(press(VENDORSCR, keys::kF5), tui::tAction::Refresh);
  EXPECT_EQ(vendor.vendorname, "Books and more");
  EXPECT_EQ(vendor.merchantID, "ABCDE");
  EXPECT_EQ(vendor.zone, 1);
  EXPECT_EQ(vendor.net, 275);
  EXPECT_EQ(vendor.node, 12);
  EXPECT_EQ(vendor.point, 3);
  EXPECT_TRUE(vendor.sendtosysop);
  EXPECT_EQ(vendor.toname, "Jane");

  // Any stored value but 1 pastes as no.
  st.clip.vdclip.sendsysop = 2;
  press(VENDORSCR, keys::kF5);
  EXPECT_FALSE(vendor.sendtosysop);
}

TEST_F(Hooks, PaymentTypeTravelsAsItsStoredText) {
  struct Case {
    int item;
    const char* text;
  };
  // Each item has a stored text. kCardOther's text is empty, and pasting that empty text still
  // gives kCardOther back.
  for (Case c : {Case{kCardQtx, "QTX"}, Case{kCardCc, "CC"}, Case{kCardOther, ""}}) {
    pay = {"Check", c.item, 500, 1.5, 2};
    press(PAYSCR, keys::kF4, {kOk});
    EXPECT_EQ(st.clip.pmclip.cardfmt, c.text);
    // The field starts on a different item from the case's (QTX for CC, CC otherwise), so a paste
    // that skipped it would fail.
    pay = {"", c.item == kCardCc ? kCardQtx : kCardCc, 0, 0, 0};
    EXPECT_EQ(press(PAYSCR, keys::kF5), tui::tAction::Refresh);
    EXPECT_EQ(pay.cardfmt, c.item) << c.text;
    EXPECT_EQ(pay.paymethod, "Check");
    EXPECT_DOUBLE_EQ(pay.creditlimit, 500);
  }
  // Compared without regard to case; a type with no item leaves the group.
  st.clip.pmclip.cardfmt = "qtx";
  press(PAYSCR, keys::kF5);
  EXPECT_EQ(pay.cardfmt, kCardQtx);
  st.clip.pmclip.cardfmt = "Visa";
  pay.cardfmt = kCardCc;
  press(PAYSCR, keys::kF5);
  EXPECT_EQ(pay.cardfmt, kCardCc);
}

TEST_F(Hooks, PastingAnotherKindOrNothingShowsTheClipboardError) {
  struct Case {
    const char* name;
    int copied_on;  // 0: nothing copied
    int pasted_on;
  };
  const Case cases[] = {{"empty clipboard", 0, VENDORSCR},
                        {"shipper into product", SHIPPERSCR, PRODUCTSCR},
                        {"product into vendor", PRODUCTSCR, VENDORSCR},
                        {"vendor into payment", VENDORSCR, PAYSCR}};
  for (const Case& c : cases) {
    // Each case starts from a default Clipboard, so only the copy made in this case decides what
    // the paste finds.
    st.clip = Clipboard{};
    if (c.copied_on) press(c.copied_on, keys::kF4, {kOk});
    // Sentinel values in the three groups a paste could write show that the refused paste wrote
    // none of them.
    product = {};
    product.desc = "untouched";
    vendor = {};
    vendor.vendorname = "untouched";
    pay = {};
    pay.paymethod = "untouched";
    // Counted before the paste, so only the tones of this error box are compared.
    const std::size_t beeps = term.beeps().size();
    EXPECT_EQ(press(c.pasted_on, keys::kF5, {kOk}), tui::tAction::None) << c.name;
    EXPECT_TRUE(shown(" Clipboard Error ")) << c.name;
    EXPECT_TRUE(shown(" Information currently on the clipboard ")) << c.name;
    EXPECT_TRUE(shown(" is of the wrong type for this screen ")) << c.name;
    EXPECT_GT(term.beeps().size(), beeps) << c.name;
    EXPECT_EQ(product.desc, "untouched") << c.name;
    EXPECT_EQ(vendor.vendorname, "untouched") << c.name;
    EXPECT_EQ(pay.paymethod, "untouched") << c.name;
  }
}

TEST_F(Hooks, OnlyTheKindCopiedLastCanBePasted) {
  product.desc = "Product";
  press(PRODUCTSCR, keys::kF4, {kOk});
  pay.paymethod = "Pay";
  press(PAYSCR, keys::kF4, {kOk});
  EXPECT_EQ(st.clip.currentclip, PAYSCR);
  EXPECT_EQ(press(PRODUCTSCR, keys::kF5, {kOk}), tui::tAction::None);
  EXPECT_TRUE(shown(" Clipboard Error "));
  // The copy survives a change of vendor: it lives in the program's state.
  st.activevendor = "XYZ";
  pay = {};
  EXPECT_EQ(press(PAYSCR, keys::kF5), tui::tAction::Refresh);
  EXPECT_EQ(pay.paymethod, "Pay");
}

TEST_F(Hooks, ClipboardKeysDoNothingOnFormsWithoutAClipboardKind) {
  product.desc = "kept";
  press(PRODUCTSCR, keys::kF4, {kOk});
  // Screen 0 and three form codes that, as the checks below show, have no clipboard kind.
  for (int screen : {0, CATEGORYSCR, QTXSCR, FIDOSCR}) {
    // No box may open: the script has no event to dismiss one.
    EXPECT_EQ(press(screen, keys::kF4), tui::tAction::None) << screen;
    EXPECT_EQ(press(screen, keys::kF5), tui::tAction::None) << screen;
    EXPECT_EQ(st.clip.currentclip, PRODUCTSCR) << screen;
  }
}

TEST_F(Hooks, F2PicksACategoryOnlyInTheProductFormsCategoryField) {
  // picks counts calls to catget. This lets the test tell a key that never reached the picker from
  // one whose pick was discarded.
  int picks = 0;
  std::string answer = "Games";
  hc.catget = [&] {
    ++picks;
    return answer;
  };
  product.catagory = "Books";
  EXPECT_EQ(press(PRODUCTSCR, keys::kF2, {}, 1), tui::tAction::None);  // Description
  // The category field's id on a form other than the product form does not open the picker.
  EXPECT_EQ(press(SHIPPERSCR, keys::kF2, {}, kCategoryFieldId), tui::tAction::None);
  EXPECT_EQ(picks, 0);
  EXPECT_EQ(press(PRODUCTSCR, keys::kF2, {}, kCategoryFieldId), tui::tAction::Refresh);
  EXPECT_EQ(product.catagory, "Games");
  answer = "";  // the picker left with Esc
  // An empty answer leaves the field as it was and returns None, yet it still counts as a pick.
  EXPECT_EQ(press(PRODUCTSCR, keys::kF2, {}, kCategoryFieldId), tui::tAction::None);
  EXPECT_EQ(product.catagory, "Games");
  EXPECT_EQ(picks, 2);
}

TEST_F(Hooks, LeavingTheCategoryFieldNeedsANameFromTheList) {
  st.files.catagories = {"Books", "Games"};
  struct Case {
    int id;
    const char* value;
    bool refused;
  };
  // The cases are a listed name in another letter case, an empty field, an unlisted name, and an
  // unlisted name in a field other than the category field. Only the third is refused.
  const Case cases[] = {{kCategoryFieldId, "books", false},
                        {kCategoryFieldId, "", false},
                        {kCategoryFieldId, "Music", true},
                        {1, "Music", false}};
  for (const Case& c : cases) {
    product.catagory = c.value;
    st.currentscreen = PRODUCTSCR;
    int id = c.id;
    // Only a refused value opens the error box, so only then is an Enter queued to close it.
    if (c.refused) term.add(kOk);
    // updatehook takes the field id by reference. A refusal overwrites it with kKeepFocus,
    // anything else leaves it, and every case returns Refresh.
    EXPECT_EQ(updatehook(hc, id), tui::tAction::Refresh) << c.value;
    EXPECT_EQ(id, c.refused ? tui::kKeepFocus : c.id) << c.value;
    EXPECT_EQ(product.catagory, c.value);
    if (c.refused) {
      EXPECT_TRUE(shown(" Error! "));
      EXPECT_TRUE(shown("  Invalid Category  "));
      EXPECT_TRUE(shown("  Press F2 to select from list.  "));
    }
  }
}

TEST_F(Hooks, OnAFormTheCategoryFieldKeepsTheFocusUntilItNamesAListedCategory) {
  st.files.catagories = {"Books"};
  st.currentscreen = PRODUCTSCR;
  tui::FormOBJ form(ui);
  form.Make<tui::ControlKeysIOOBJ>();
  // The category field is made first after the control-keys object and takes the first focus,
  // which is where the typed Music lands.
  auto& category = form.Make<controls::QVStringIOOBJ>(20, 8, 35);
  category.SetID(kCategoryFieldId);
  auto& desc = form.Make<controls::QVStringIOOBJ>(20, 10, 60);
  desc.SetID(1);
  // On this form the product accessors read and write the live controls, so the hooks judge what
  // was typed rather than fixture members.
  hc.fields.product = {[&] {
                         ProductFields f;
                         f.catagory = category.GetValue();
                         f.desc = desc.GetValue();
                         return f;
                       },
                       [&](const ProductFields& f) {
                         category.SetValue(f.catagory);
                         desc.SetValue(f.desc);
                       }};
  hc.catget = [] { return std::string("Books"); };
  install_hooks(form, hc, true);

  // Tab and F10 are refused with the box while the field holds Music; F2
  // picks Books, and then F10 saves.
  term.add(tui::type("Music"));
  // Each refused key (Tab, then F10) is followed by an Enter that closes its error box.
  term.add({tui::key(keys::kTab), kOk, tui::key(keys::kF10), kOk});
  term.add({tui::key(keys::kF2), tui::key(keys::kF10)});
  // Finished comes only from the second F10, once F2 has put Books in the field.
  EXPECT_EQ(form.Go(), tui::tAction::Finished);
  EXPECT_EQ(category.GetValue(), "Books");
  EXPECT_EQ(term.beeps().size(), 4u);  // two error boxes, two tones each
}

TEST_F(Hooks, TheCursorIsOnAfterEveryKey) {
  ui.screen.set_cursor_shape(tui::CursorShape::Hidden);
  press(PRODUCTSCR, 'a');
  EXPECT_NE(ui.screen.cursor_shape(), tui::CursorShape::Hidden);
}

}  // namespace
