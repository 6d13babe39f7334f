// The form hooks and the clipboard at the level of the hook: a form of each
// kind on the engine, records in, records out, and the boxes they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"
#include "editor/hooks.hpp"
#include "forms/record_form.hpp"
#include "support/records.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using namespace editor;
using catalogue::paymethods;
using catalogue::Products;
using catalogue::shippers;
using catalogue::vendors;

// The engine numbers the rows from 1: the product table's Category row and
// its Description row.
constexpr int kCategoryField = 1;
constexpr int kDescField = 2;

// The carried fields of each kind, as small forms.
forms::FormTable<Products> product_table() {
  namespace P = catalogue::product_field;
  using forms::fixed, forms::integer, forms::text;
  // Category is listed first, so it is row 1 and Description row 2, which matches kCategoryField
  // and kDescField. Only Category is listed_in the category pick list, and the F2 test relies on
  // that.
  return {{1, 2, 80, 24, " Product "},
          {text<P::catagory>(15, 4, 35).carry().listed_in(forms::PickList::Category), text<P::desc>(15, 6, 60).carry(),
           text<P::notes1>(15, 8, 60).carry(), text<P::notes2>(15, 9, 60).carry(),
           text<P::notes3>(15, 10, 60).carry(), text<P::notes4>(15, 11, 60).carry(),
           text<P::notes5>(15, 12, 60).carry(), text<P::usermods>(15, 14, 60).upper().carry(),
           text<P::cmdline>(15, 16, 60).upper().carry(), text<P::dnldline>(15, 18, 60).carry(),
           fixed<P::price>(15, 20).carry(), fixed<P::weight>(37, 20).carry(),
           integer<P::maxperord>(57, 20).carry(), fixed<P::tax>(67, 20).carry(),
           integer<P::qty>(67, 21).carry()},
          {}};
}

forms::FormTable<shippers> shipper_table() {
  namespace S = catalogue::shipper_field;
  using forms::fixed, forms::text;
  // Method is row 1 here, the same id as the product's Category but without a pick list, so F2 on
  // it must not start the category picker.
  return {{1, 2, 80, 24, " Shipper "},
          {text<S::method>(20, 4, 50).carry(), fixed<S::weighta>(20, 6).carry(),
           fixed<S::pricea>(20, 8).carry(), fixed<S::weightb>(20, 10).carry(),
           fixed<S::priceb>(20, 12).carry()},
          {}};
}

forms::FormTable<paymethods> pay_table() {
  namespace M = catalogue::paymethod_field;
  using forms::fixed, forms::radio, forms::text;
  // Each radio item carries the text stored in cardfmt ("QTX", "CC", ""), and a paste looks that
  // text up again. A text that matches no item leaves the previous choice standing.
  return {{1, 2, 80, 24, " Payment "},
          {text<M::paymethod>(15, 4, 60).carry(),
           radio<M::cardfmt>(44, 8, 18, 4,
                 {{"QT~X~ Checking", keys::alt_key('X'), "QTX"},
                  {"~C~redit Card", keys::alt_key('R'), "CC"},
                  {"~O~ther", keys::alt_key('O'), ""}})
               .carry(),
           fixed<M::creditlimit>(15, 14).carry(), fixed<M::cardfee>(15, 16).carry(),
           fixed<M::percentage>(15, 18).carry()},
          {}};
}

forms::FormTable<vendors> vendor_table() {
  namespace V = catalogue::vendor_field;
  using forms::integer, forms::text, forms::yes_no;
  // The tests check that a yes here copies as 1, and that only a stored 1 pastes back as yes.
  return {{5, 6, 75, 20, " Vendor "},
          {text<V::merchantID>(42, 8, 5).carry(), text<V::vendor_name>(20, 10, 50).carry(),
           text<V::toname>(20, 12, 35).carry(), integer<V::zone>(20, 14).carry(),
           integer<V::net>(30, 14).carry(), integer<V::node>(41, 14).carry(),
           integer<V::point>(53, 14).carry(), yes_no<V::sendsysop>(20, 16).carry().yes_above_zero()},
          {}};
}

// The forms a key can be pressed on: one of each kind with the clipboard
// record of its kind, and a plain one without a clipboard record.
enum class Kind { Plain, Product, Shipper, Pay, Vendor };

// term and ui come from ScriptedScreen, and base classes are built before the members. hc is built
// from st and ui, so st must stay declared above hc, because members are built in declaration
// order.
class Hooks : public ::testing::Test, protected testsupport::ScriptedScreen {
 protected:
  Hooks()
      : hc(st, ui),
        product(ui, product_table()),
        shipper(ui, shipper_table()),
        pay(ui, pay_table()),
        vendor(ui, vendor_table()),
        plain(ui, product_table()) {
    // Each kind's form gets the clipboard slot of its own kind; plain gets none, which is what
    // makes it the form without a clipboard.
    product.use_clipboard(st.clip.slot<catalogue::Products>());
    shipper.use_clipboard(st.clip.slot<catalogue::shippers>());
    pay.use_clipboard(st.clip.slot<catalogue::paymethods>());
    vendor.use_clipboard(st.clip.slot<catalogue::vendors>());
    st.fullversion = true;
    st.activevendor = "ABC";
  }

  // Every Kind gets a form: Plain leaves the switch and falls through to plain.
  forms::BoundForm* form_of(Kind kind) {
    switch (kind) {
      case Kind::Product: return &product;
      case Kind::Shipper: return &shipper;
      case Kind::Pay: return &pay;
      case Kind::Vendor: return &vendor;
      case Kind::Plain: break;
    }
    return &plain;
  }

  // Presses a key on the form of that kind, with the field `id` focused;
  // `then` are the events the boxes it may show get (a box that is not
  // expected runs the script dry).
  tui::tAction press(Kind kind, int key, std::vector<tui::Event> then = {}, int id = kDescField) {
    // hc.form is set first so KeyHook acts on the form of that kind. The events are queued before
    // the call so a box the key opens can read them.
    hc.form = form_of(kind);
    term.add(then);
    int x = 0, y = 0;
    return KeyHook(hc, key, x, y, id);
  }
  // Whether the last screen drawn shows a box's text.
  bool shown(const std::string& text) const { return testsupport::shows(term.last_drawn(), text); }

  EditorState st;
  HookContext hc;
  forms::RecordForm<Products> product;
  forms::RecordForm<shippers> shipper;
  forms::RecordForm<paymethods> pay;
  forms::RecordForm<vendors> vendor;
  forms::RecordForm<Products> plain;
};

// Enter, queued to close each box a key is expected to open.
const tui::Event kOk = tui::key(keys::kEnter);

Products a_product() {
  Products p;
  p.desc = std::string(70, 'd');  // longer than its record field
  p.usermods = "MODS";
  p.cmdline = "RUN.BAT";
  p.catagory = "Books";
  p.notes = {"n1", "n2", "n3", "n4", "n5"};
  p.dnldline = "C:\\FILES\\X.ZIP";
  p.weight = 2.5f;
  p.tax = 7.25f;
  p.price = 19.99f;
  p.maxperord = 3;
  p.qty = 42;
  return p;
}

TEST_F(Hooks, ProductCopyAndPasteCarriesEveryFieldCutToTheRecord) {
  product.load(a_product());
  EXPECT_EQ(press(Kind::Product, keys::kF4, {kOk}), tui::tAction::None);
  EXPECT_TRUE(shown(" Copy to clipboard complete. "));
  EXPECT_TRUE(shown("\xC4  Clipboard  \xC4"));  // single border, title as given
  EXPECT_EQ(term.last_drawn().row(1), std::string(80, ' '));  // no top line while it shows
  EXPECT_EQ(ui.screen.text(2, 1, 7), "F1-Help");  // the standard one afterwards
  // copied points at the slot filled last, and a paste only works on a form whose slot is that
  // one.
  EXPECT_EQ(st.clip.copied, &st.clip.slot<catalogue::Products>());
  // The 70-character description is cut to the 60 characters of its field on the way in.
  EXPECT_EQ(st.clip.slot<catalogue::Products>().desc, std::string(60, 'd'));

  Products other;
  other.desc = "Other";
  product.load(other);
  // A paste returns Refresh so the form is redrawn; current() then reads back the pasted values.
  EXPECT_EQ(press(Kind::Product, keys::kF5), tui::tAction::Refresh);
  const Products pasted = product.current();
  EXPECT_EQ(pasted.desc, std::string(60, 'd'));
  EXPECT_EQ(pasted.usermods, "MODS");
  EXPECT_EQ(pasted.cmdline, "RUN.BAT");
  EXPECT_EQ(pasted.catagory, "Books");
  EXPECT_EQ(pasted.notes, a_product().notes);
  EXPECT_EQ(pasted.dnldline, a_product().dnldline);
  EXPECT_FLOAT_EQ(pasted.weight, 2.5f);
  EXPECT_FLOAT_EQ(pasted.tax, 7.25f);
  EXPECT_FLOAT_EQ(pasted.price, 19.99f);
  EXPECT_EQ(pasted.maxperord, 3);
  EXPECT_EQ(pasted.qty, 42);
}

TEST_F(Hooks, ShipperAndVendorRoundTrip) {
  shipper.load(testsupport::shipper("UPS Ground", 4.5f, 1, 1.25f, 2));
  press(Kind::Shipper, keys::kF4, {kOk});
  shipper.load(shippers{});
  EXPECT_EQ(press(Kind::Shipper, keys::kF5), tui::tAction::Refresh);
  const shippers sp = shipper.current();
  EXPECT_EQ(sp.method, "UPS Ground");
  EXPECT_FLOAT_EQ(sp.weighta, 1);
  EXPECT_FLOAT_EQ(sp.pricea, 4.5f);
  EXPECT_FLOAT_EQ(sp.weightb, 2);
  EXPECT_FLOAT_EQ(sp.priceb, 1.25f);

  vendors v = testsupport::vendor("", "Books and more", "Jane", {1, 275, 12, 3}, 1);
  v.merchantID = "ABCDE";
  vendor.load(v);
  press(Kind::Vendor, keys::kF4, {kOk});
  // The yes/no field holding yes is stored in the clipboard as 1.
  EXPECT_EQ(st.clip.slot<catalogue::vendors>().sendsysop, 1);
  vendor.load(vendors{});
  EXPECT_EQ(press(Kind::Vendor, keys::kF5), tui::tAction::Refresh);
  const vendors vp = vendor.current();
  EXPECT_EQ(vp.vendor_name, "Books and more");
  EXPECT_EQ(vp.merchantID, "ABCDE");
  EXPECT_EQ(vp.zone, 1);
  EXPECT_EQ(vp.net, 275);
  EXPECT_EQ(vp.node, 12);
  EXPECT_EQ(vp.point, 3);
  EXPECT_EQ(vp.sendsysop, 1);
  EXPECT_EQ(vp.toname, "Jane");

  // Any stored value but 1 pastes as no.
  st.clip.slot<catalogue::vendors>().sendsysop = 2;
  press(Kind::Vendor, keys::kF5);
  EXPECT_EQ(vendor.current().sendsysop, 0);
}

TEST_F(Hooks, PaymentTypeTravelsAsItsStoredText) {
  for (const char* text : {"QTX", "CC", ""}) {
    paymethods m;
    m.paymethod = "Check";
    m.cardfmt = text;
    m.creditlimit = 500;
    m.cardfee = 1.5f;
    m.percentage = 2;
    pay.load(m);
    press(Kind::Pay, keys::kF4, {kOk});
    EXPECT_EQ(st.clip.slot<catalogue::paymethods>().cardfmt, text);
    paymethods blank;
    // The blank record starts on a different payment type, "QTX" for "CC" and "CC" otherwise, so
    // the paste has to move the radio.
    blank.cardfmt = std::string(text) == "CC" ? "QTX" : "CC";
    pay.load(blank);
    EXPECT_EQ(press(Kind::Pay, keys::kF5), tui::tAction::Refresh);
    EXPECT_EQ(pay.current().cardfmt, text);
    EXPECT_EQ(pay.current().paymethod, "Check");
    EXPECT_FLOAT_EQ(pay.current().creditlimit, 500);
  }
  // Compared without regard to case; a type with no item leaves the group.
  st.clip.slot<catalogue::paymethods>().cardfmt = "qtx";
  press(Kind::Pay, keys::kF5);
  EXPECT_EQ(pay.current().cardfmt, "QTX");
  paymethods cc;
  cc.cardfmt = "CC";
  // The form is loaded with CC first, so it shows that the unmatched "Visa" leaves CC in place.
  pay.load(cc);
  st.clip.slot<catalogue::paymethods>().cardfmt = "Visa";
  press(Kind::Pay, keys::kF5);
  EXPECT_EQ(pay.current().cardfmt, "CC");
}

// Each case clears copied, optionally copies on one kind, then loads "untouched" into three forms.
// A paste that fails must return None, beep, show the three-line error box and leave all three
// forms unchanged.
TEST_F(Hooks, PastingAnotherKindOrNothingShowsTheClipboardError) {
  struct Case {
    const char* name;
    Kind copied_on;  // Plain: nothing copied
    Kind pasted_on;
  };
  const Case cases[] = {{"empty clipboard", Kind::Plain, Kind::Vendor},
                        {"shipper into product", Kind::Shipper, Kind::Product},
                        {"product into vendor", Kind::Product, Kind::Vendor},
                        {"vendor into payment", Kind::Vendor, Kind::Pay}};
  for (const Case& c : cases) {
    st.clip.copied = nullptr;  // nothing copied yet
    if (c.copied_on != Kind::Plain) press(c.copied_on, keys::kF4, {kOk});
    Products p;
    p.desc = "untouched";
    product.load(p);
    vendors v;
    v.vendor_name = "untouched";
    vendor.load(v);
    paymethods m;
    m.paymethod = "untouched";
    pay.load(m);
    // The beep count is taken before the paste, so each case checks for its own new beep even
    // though earlier cases have already beeped.
    const std::size_t beeps = term.beeps().size();
    // Enter closes the error box; without it the script would run dry.
    EXPECT_EQ(press(c.pasted_on, keys::kF5, {kOk}), tui::tAction::None) << c.name;
    EXPECT_TRUE(shown(" Clipboard Error ")) << c.name;
    EXPECT_TRUE(shown(" Information currently on the clipboard ")) << c.name;
    EXPECT_TRUE(shown(" is of the wrong type for this screen ")) << c.name;
    EXPECT_GT(term.beeps().size(), beeps) << c.name;
    EXPECT_EQ(product.current().desc, "untouched") << c.name;
    EXPECT_EQ(vendor.current().vendor_name, "untouched") << c.name;
    EXPECT_EQ(pay.current().paymethod, "untouched") << c.name;
  }
}

// Copying the payment after the product moves copied to the payment slot. The product slot still
// holds its copy but can no longer be pasted.
TEST_F(Hooks, OnlyTheKindCopiedLastCanBePasted) {
  Products p;
  p.desc = "Product";
  product.load(p);
  press(Kind::Product, keys::kF4, {kOk});
  paymethods m;
  m.paymethod = "Pay";
  pay.load(m);
  press(Kind::Pay, keys::kF4, {kOk});
  // copied now names the payment slot, replacing the product slot set by the first copy.
  EXPECT_EQ(st.clip.copied, &st.clip.slot<catalogue::paymethods>());
  EXPECT_EQ(press(Kind::Product, keys::kF5, {kOk}), tui::tAction::None);
  EXPECT_TRUE(shown(" Clipboard Error "));
  // The copy survives a change of vendor: it lives in the program's state.
  st.activevendor = "XYZ";
  pay.load(paymethods{});
  EXPECT_EQ(press(Kind::Pay, keys::kF5), tui::tAction::Refresh);
  EXPECT_EQ(pay.current().paymethod, "Pay");
}

// F4 and F5 on plain, which has no slot, return None without a box. They leave copied on the
// product slot and plain's description empty.
TEST_F(Hooks, ClipboardKeysDoNothingOnFormsWithoutAClipboardSlot) {
  Products p;
  p.desc = "kept";
  product.load(p);
  press(Kind::Product, keys::kF4, {kOk});
  // No box may open: the script has no event to dismiss one.
  EXPECT_EQ(press(Kind::Plain, keys::kF4), tui::tAction::None);
  EXPECT_EQ(press(Kind::Plain, keys::kF5), tui::tAction::None);
  EXPECT_EQ(st.clip.copied, &st.clip.slot<catalogue::Products>());
  EXPECT_EQ(plain.current().desc, "");
}

// catget is replaced by a counter that returns answer. This lets the test see that F2 on
// Description, or on the shipper's row 1, never asks the picker, and that an empty answer leaves
// the category as it was.
TEST_F(Hooks, F2PicksACategoryOnlyInARowListedInTheCategories) {
  int picks = 0;
  std::string answer = "Games";
  hc.catget = [&] {
    ++picks;
    return answer;
  };
  Products p;
  p.catagory = "Books";
  product.load(p);
  EXPECT_EQ(press(Kind::Product, keys::kF2, {}, kDescField), tui::tAction::None);
  // The shipper form has no category list, so this F2 must neither count a pick nor return
  // Refresh.
  EXPECT_EQ(press(Kind::Shipper, keys::kF2, {}, kCategoryField), tui::tAction::None);  // its Method
  EXPECT_EQ(picks, 0);
  EXPECT_EQ(press(Kind::Product, keys::kF2, {}, kCategoryField), tui::tAction::Refresh);
  EXPECT_EQ(product.current().catagory, "Games");
  // The picker returns an empty name when it is left with Esc, so the hook returns None and keeps
  // "Games".
  answer = "";  // the picker left with Esc
  EXPECT_EQ(press(Kind::Product, keys::kF2, {}, kCategoryField), tui::tAction::None);
  EXPECT_EQ(product.current().catagory, "Games");
  EXPECT_EQ(picks, 2);
}

// updatehook runs as a field is left. A listed name is accepted in any case, and an empty value
// passes. An unlisted name shows the error box and sets id to kKeepFocus. Every case returns
// Refresh, and the stored value is never changed. Only the category row is checked: Music in
// Description passes.
TEST_F(Hooks, LeavingTheCategoryFieldNeedsANameFromTheList) {
  st.files.catagories = {"Books", "Games"};
  hc.form = &product;
  struct Case {
    int id;
    const char* value;
    bool refused;
  };
  const Case cases[] = {{kCategoryField, "books", false},
                        {kCategoryField, "", false},
                        {kCategoryField, "Music", true},
                        {kDescField, "Music", false}};
  for (const Case& c : cases) {
    Products p;
    p.catagory = c.value;
    product.load(p);
    int id = c.id;
    // Only a refused name opens the box, and the box waits for Enter.
    if (c.refused) term.add(kOk);
    EXPECT_EQ(updatehook(hc, id), tui::tAction::Refresh) << c.value;
    // A refused name turns id into kKeepFocus; an accepted one leaves id as it was.
    EXPECT_EQ(id, c.refused ? tui::kKeepFocus : c.id) << c.value;
    EXPECT_EQ(product.current().catagory, c.value);
    if (c.refused) {
      EXPECT_TRUE(shown(" Error! "));
      EXPECT_TRUE(shown("  Invalid Category  "));
      EXPECT_TRUE(shown("  Press F2 to select from list.  "));
    }
  }
}

// The same check runs on a whole form with install_hooks, where the focus must stay on Category
// until it holds a listed name.
TEST_F(Hooks, OnAFormTheCategoryFieldKeepsTheFocusUntilItNamesAListedCategory) {
  st.files.catagories = {"Books"};
  namespace P = catalogue::product_field;
  forms::RecordForm<Products> form(
      ui, {{1, 2, 80, 24, " Product "},
           {forms::text<P::catagory>(20, 8, 35).listed_in(forms::PickList::Category),
            forms::text<P::desc>(20, 10, 60)},
           {}});
  hc.catget = [] { return std::string("Books"); };
  // Fits the hooks to this form through hc, whose catget always answers Books.
  install_hooks(form, hc);

  // Tab and F10 are refused with the box while the field holds Music; F2
  // picks Books, and then F10 saves.
  term.add(tui::type("Music"));
  term.add({tui::key(keys::kTab), kOk, tui::key(keys::kF10), kOk});
  // F2 replaces Music with Books through catget, so the F10 after it ends the form without a box.
  term.add({tui::key(keys::kF2), tui::key(keys::kF10)});
  EXPECT_EQ(form.run(), tui::tAction::Finished);
  EXPECT_EQ(form.current().catagory, "Books");
  // Only Tab and F10 are refused, once each; each refusal opens a box that beeps twice, making
  // four beeps.
  EXPECT_EQ(term.beeps().size(), 4u);  // two error boxes, two tones each
}

// The cursor is hidden before the key; after any key passed to KeyHook it is shown again.
TEST_F(Hooks, TheCursorIsOnAfterEveryKey) {
  ui.screen.set_cursor_shape(tui::CursorShape::Hidden);
  press(Kind::Product, 'a');
  EXPECT_NE(ui.screen.cursor_shape(), tui::CursorShape::Hidden);
}

}  // namespace
