// The form engine on a record: what a field shows of a stored value it
// cannot hold whole, what an edit stores, and what the clipboard carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"
#include "forms/record_form.hpp"
#include "support/screen_run.hpp"
#include "tui/keys.hpp"
#include "tui/script_terminal.hpp"

namespace {

namespace keys = tui::keys;
using catalogue::paymethods;
using catalogue::Products;
using catalogue::vendors;

// A row binds only to a member of its kind: the others do not compile. A
// number row on a record field takes its width from the field's shape; on
// a member without a layout it gives one.
template <const auto& F>
concept text_row = requires { forms::text<F>(1, 1, 5); };
// A record field takes its width from its layout, so it uses the two-argument form, while a bare
// member needs a width and uses the three-argument form; either form counts as an integer row.
template <const auto& F>
concept integer_row = requires { forms::integer<F>(1, 1); } || requires { forms::integer<F>(1, 1, 5); };
template <const auto& F>
concept fixed_row = requires { forms::fixed<F>(1, 1); };
// Only rows that accept a width argument pass this check, which separates members from record
// fields.
template <const auto& F>
concept sized_by_the_row = requires { forms::integer<F>(1, 1, 5); };
template <const auto& F>
concept yes_no_row = requires { forms::yes_no<F>(1, 1); };

namespace S = catalogue::shipper_field;
// The shipper's method binds only as text and its price only as a fixed-point row; every other
// kind of row fails to compile.
static_assert(text_row<S::method> && !integer_row<S::method> && !fixed_row<S::method>);
static_assert(fixed_row<S::pricea> && !text_row<S::pricea> && !integer_row<S::pricea> && !yes_no_row<S::pricea>);
static_assert(integer_row<catalogue::vendor_field::zone> && yes_no_row<catalogue::vendor_field::sendsysop> &&
              !text_row<catalogue::vendor_field::zone> && !fixed_row<catalogue::vendor_field::zone>);

// A plain struct with no record layout, bound through forms::member.
struct Lines {
  std::string path;
  std::int16_t port = 0;
};
static_assert(text_row<forms::member<&Lines::path>> && !integer_row<forms::member<&Lines::path>>);
static_assert(integer_row<forms::member<&Lines::port>> && !text_row<forms::member<&Lines::port>>);
// The member port needs the row to give its width, while the vendor's zone takes its width from
// its field and refuses one.
static_assert(sized_by_the_row<forms::member<&Lines::port>> && !sized_by_the_row<catalogue::vendor_field::zone>);

// The term and ui used below come from ScriptedScreen, because testing::Test supplies neither.
class RecordFormTest : public ::testing::Test, protected testsupport::ScriptedScreen {
 protected:
  // The form as it first shows, running until the script is dry.
  template <class R>
  tui::Screen opened(forms::RecordForm<R>& form) {
    // An empty event list makes the form run until the keys queued before the call run out, then
    // returns the screen as it stood.
    return testsupport::shown_after(term, {}, [&] { form.run(); });
  }

  // Runs `form` on the keys, then F10.
  template <class R>
  void run(forms::RecordForm<R>& form, std::vector<tui::Event> events) {
    term.add(events);
    term.add(tui::key(keys::kF10));
    // ASSERT_EQ in a void helper only returns from the helper, so the test goes on after a
    // failure.
    ASSERT_EQ(form.run(), tui::tAction::Finished);
  }
};

// Both rows are carried. The merchant ID is 5 columns wide and shown in upper case, and any stored
// sendsysop value above zero shows as Yes.
forms::FormTable<vendors> merchant_form() {
  namespace V = catalogue::vendor_field;
  return {{5, 6, 75, 20, " Vendor "},
          {forms::text<V::merchantID>(20, 8, 5).upper().carry(),
           forms::yes_no<V::sendsysop>(20, 10).yes_above_zero().carry()},
          {}};
}

TEST_F(RecordFormTest, ATextLongerThanItsFieldScrollsAndIsStoredOnlyWhenEdited) {
  vendors v;
  v.merchantID = "ABCDEF";  // the record holds 6, the field shows 5
  struct Case {
    const char* name;
    std::vector<tui::Event> keys;
    const char* stored;
  };
  // Ins switches to overwrite, and upper() turns the typed x into X. In insert mode a full field
  // has no room, so nothing changes. End followed by Backspace removes the F.
  const std::vector<Case> cases = {
      {"no edit", {}, "ABCDEF"},
      {"moving through it", {tui::key(keys::kEnd), tui::key(keys::kHome)}, "ABCDEF"},
      {"a character typed over", {tui::key(keys::kIns), tui::key('x')}, "XBCDEF"},
      {"no room to insert", {tui::key('x')}, "ABCDEF"},
      {"the last deleted", {tui::key(keys::kEnd), tui::key(keys::kBackspace)}, "ABCDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms::RecordForm<vendors> form(ui, merchant_form());
    form.load(v);
    run(form, c.keys);
    // Starting from a copy of v means only what store writes can differ.
    vendors out = v;
    form.store(out);
    EXPECT_EQ(out.merchantID, c.stored);
  }
  // Its start shows, and its end while the cursor is there.
  forms::RecordForm<vendors> form(ui, merchant_form());
  form.load(v);
  EXPECT_EQ(opened(form).text(20, 8, 5), "ABCDE");
  term.add(tui::key(keys::kEnd));
  // Six characters in 5 columns: with the cursor past the end the window slides to show CDEF and
  // then the empty cursor cell.
  EXPECT_EQ(opened(form).text(20, 8, 5), "CDEF ");
}

TEST_F(RecordFormTest, ANumberTooWideStaysAsStoredUntilEdited) {
  namespace P = catalogue::product_field;
  const forms::FormTable<Products> table{
      {2, 2, 78, 24, " Product "}, {forms::fixed<P::tax>(67, 20).erase_default().carry()}, {}};
  Products p;
  p.tax = 12345.0f;
  {
    forms::RecordForm<Products> form(ui, table);
    form.load(p);
    EXPECT_EQ(opened(form).text(67, 20, 7), "  12345");  // its whole part, not 9999.99
    // Moving the cursor is not an edit, so the wide value is stored back untouched.
    run(form, {tui::key(keys::kLeft)});
    Products out = p;
    form.store(out);
    EXPECT_EQ(out.tax, 12345.0f);
  }
  forms::RecordForm<Products> form(ui, table);
  form.load(p);
  // The typed text replaces the shown 12345 instead of being added to it, giving 7.5.
  run(form, tui::type("7.5"));
  Products out = p;
  form.store(out);
  EXPECT_FLOAT_EQ(out.tax, 7.5f);
}

TEST_F(RecordFormTest, YesNoAndRadioKeepAStoredValueTheyCannotShowUntilChanged) {
  vendors v;
  v.sendsysop = 2;
  for (bool flip : {false, true}) {
    forms::RecordForm<vendors> form(ui, merchant_form());
    form.load(v);
    EXPECT_EQ(opened(form).text(20, 10, 5), " Yes ");
    // Tab moves the focus from the merchant ID to the yes/no row, and n sets it to No, which
    // stores 0.
    run(form, flip ? std::vector<tui::Event>{tui::key(keys::kTab), tui::key('n')} : std::vector<tui::Event>{});
    vendors out = v;
    form.store(out);
    EXPECT_EQ(out.sendsysop, flip ? 0 : 2) << flip;
  }

  namespace M = catalogue::paymethod_field;
  const forms::FormTable<paymethods> table{
      {2, 3, 78, 17, " Pay "},
      {forms::text<M::paymethod>(20, 5, 30),
       forms::radio<M::cardfmt>(44, 8, 18, 4,
                    {{"QT~X~ Checking", keys::alt_key('X'), "QTX"},
                     {"~C~redit Card", keys::alt_key('C'), "CC"},
                     {"~O~ther", keys::alt_key('O'), ""}})},
      {}};
  paymethods m;
  m.cardfmt = "Visa";  // no item stores it: none is selected
  for (bool choose_other : {false, true}) {
    forms::RecordForm<paymethods> form(ui, table);
    form.load(m);
    // Alt+O picks Other, whose stored value is empty, so the unmatched Visa is replaced only on a
    // real choice.
    run(form, choose_other ? std::vector<tui::Event>{tui::key(keys::alt_key('O'))} : std::vector<tui::Event>{});
    paymethods out = m;
    form.store(out);
    EXPECT_EQ(out.cardfmt, choose_other ? "" : "Visa") << choose_other;
  }
}

TEST_F(RecordFormTest, CopyCarriesWhatIsStoredAndPasteFillsOnlyTheCarriedRows) {
  namespace P = catalogue::product_field;
  // itemnr is not carried, and qty is carried but hidden, sharing its place with tax.
  const forms::FormTable<Products> table{{2, 2, 78, 24, " Product "},
                                       {forms::text<P::desc>(15, 6, 60).carry(),
                                        forms::text<P::usermods>(15, 14, 60).carry(),
                                        forms::fixed<P::tax>(67, 20).carry(),
                                        forms::integer<P::itemnr>(15, 22),
                                        forms::integer<P::qty>(67, 20).carry().not_shown()},
                                       {}};
  Products clip;
  Products p;
  p.desc = "First";
  p.usermods = std::string(75, 'u');
  p.tax = 12345.0f;
  p.itemnr = 3;
  p.qty = 25;
  forms::RecordForm<Products> form(ui, table);
  // The form copies into and pastes from clip; a form without a clipboard fails both, as checked
  // at the end.
  form.use_clipboard(clip);
  form.load(p);
  ASSERT_TRUE(form.copy());
  EXPECT_EQ(clip.desc, "First");
  EXPECT_EQ(clip.usermods, std::string(75, 'u'));
  EXPECT_EQ(clip.tax, 12345.0f);
  EXPECT_EQ(clip.itemnr, 0);  // not carried
  EXPECT_EQ(clip.qty, 25);    // carried, though not on the form

  Products q;
  q.itemnr = 9;
  q.qty = -1;
  form.load(q);
  ASSERT_TRUE(form.paste());
  // current() returns the values as the form holds them now, before anything is stored.
  const Products shown = form.current();
  EXPECT_EQ(shown.desc, "First");
  EXPECT_EQ(shown.usermods, std::string(75, 'u'));
  EXPECT_EQ(shown.tax, 12345.0f);
  EXPECT_EQ(shown.itemnr, 9);
  EXPECT_EQ(shown.qty, 25);

  // The field not shown takes no focus: Tab from the last row wraps to the first.
  term.add({tui::key(keys::kTab), tui::key(keys::kTab), tui::key(keys::kTab), tui::key(keys::kTab)});
  EXPECT_EQ(opened(form).at(15, 6).attr, 0x4F);  // the description has the focus again

  forms::RecordForm<Products> without(ui, table);
  EXPECT_FALSE(without.copy());
  EXPECT_FALSE(without.paste());
}

TEST_F(RecordFormTest, F1HandsTheFocusedRowsOrButtonsTopicAndNothingWithoutOne) {
  namespace V = catalogue::vendor_field;
  const forms::FormTable<vendors> table{{5, 6, 75, 20, " Vendor "},
                                        {forms::text<V::merchantID>(20, 8, 5).help(54),
                                         forms::text<V::vendor_name>(20, 10, 50)},
                                        {{" ~S~ave ", 25, 18, tui::tAction::Finished, 63}}};
  std::vector<int> topics;
  forms::RecordForm<vendors> form(ui, table, [&](int topic) { topics.push_back(topic); });
  // F1 on the merchant ID gives 54, the name row has no topic and adds nothing, the Save button
  // gives 63, and the wrap back to the merchant ID gives 54 again.
  term.add({tui::key(keys::kF1), tui::key(keys::kTab), tui::key(keys::kF1), tui::key(keys::kTab),
            tui::key(keys::kF1), tui::key(keys::kTab), tui::key(keys::kF1)});
  opened(form);
  EXPECT_EQ(topics, (std::vector<int>{54, 63, 54}));
}

}  // namespace
