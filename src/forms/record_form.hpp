#pragma once
// The form engine: a form declared as a table of rows over a record type R,
// run on one record. It builds the controls from the rows, shows the
// record's values, and on Save stores back only the fields the sysop
// changed, so a value the field cannot show whole (a long text, a number
// too wide) is written back exactly as it was read. F4 and F5 copy and
// paste the carried rows through a clipboard record of the same type.
//
//   forms::RecordForm<catalogue::vendors> form(ui, vendor_edit_form(code), help);
//   form.use_clipboard(st.clip.slot<catalogue::vendors>());
//   editor::install_hooks(form, hooks);
//   form.load(record);
//   if (form.run() == tui::tAction::Finished) {
//     form.store(record);
//     rewrite(record);
//   }
#include <cstdint>
#include <utility>
#include <vector>

#include "forms/bound_form.hpp"
#include "forms/form_rows.hpp"
#include "platform/text.hpp"

namespace forms {

template <class R>
class RecordForm : public BoundForm {
 public:
  RecordForm(tui::Ui& ui, const FormTable<R>& table, HelpHook help = {})
      : BoundForm(ui, table.box, std::move(help)), rows_(table.rows) {
    for (const Row<R>& r : rows_) add_field(r, r.bind.max);
    add_buttons(table.buttons);
    remember_shown();
  }

  // Shows the record's values; they count as unchanged from here on.
  void load(const R& record) {
    loaded_ = record;
    for (std::size_t i = 0; i < rows_.size(); ++i) show(i, record, false);
    remember_shown();
  }

  // Every field the sysop changed into `record`; the others keep its values.
  void store(R& record) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (changed(i)) put(i, record);
  }

  // The record as the form shows it: the loaded one with the changes stored.
  R current() const {
    R r = loaded_;
    store(r);
    return r;
  }

  // The clipboard record of this form's kind; without one F4 and F5 do
  // nothing here.
  void use_clipboard(R& clip) { clip_ = &clip; }
  const void* clipboard_slot() const override { return clip_; }

  bool copy() override {
    if (!clip_) return false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      if (!rows_[i].carried) continue;
      // A radio group copies the item it shows (the last item when it shows
      // none), never a stored text that no item stands for.
      if (changed(i) || rows_[i].kind == Control::Radio) put(i, *clip_);
      else take(i, loaded_, *clip_);
    }
    return true;
  }

  bool paste() override {
    if (!clip_) return false;
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].carried) show(i, *clip_, true);
    return true;
  }

 private:
  // The member's value into field i; `pasting` applies the clipboard's
  // readings (yes is 1; a type no item stores leaves the group as it is).
  void show(std::size_t i, const R& from, bool pasting) {
    const Row<R>& row = rows_[i];
    R& r = const_cast<R&>(from);  // the accessors only read here
    switch (row.kind) {
      case Control::Text: line(i).set_text_whole(platform::cut(row.bind.text(r), row.bind.max)); break;
      case Control::Integer: integer(i).SetValue(row.bind.int16(r)); break;
      case Control::FixedPoint: real(i).SetValue(row.bind.single(r)); break;
      case Control::YesNo: {
        const std::int16_t v = row.bind.int16(r);
        yes_no(i).SetValue(!pasting && row.yes_when == YesWhen::AboveZero ? v > 0 : v == 1);
        break;
      }
      case Control::Radio: {
        const int n = choice_of(row, row.bind.text(r));
        if (n != 0) radio(i).SetValue(n);
        else if (!pasting) radio(i).clear_value();
        break;
      }
    }
  }

  // Field i into the member, cut to what the member keeps.
  void put(std::size_t i, R& to) const {
    const Row<R>& row = rows_[i];
    switch (row.kind) {
      case Control::Text: row.bind.text(to) = platform::cut(line(i).text(), row.bind.max); break;
      // The integer field refuses anything outside 16 bits.
      case Control::Integer: row.bind.int16(to) = static_cast<std::int16_t>(integer(i).GetValue()); break;
      case Control::FixedPoint: row.bind.single(to) = static_cast<float>(real(i).GetValue()); break;
      case Control::YesNo: row.bind.int16(to) = yes_no(i).GetValue() ? 1 : 0; break;
      case Control::Radio: {
        const auto n = static_cast<std::size_t>(radio(i).GetValue());
        if (n >= 1 && n <= row.choices.size())
          row.bind.text(to) = platform::cut(row.choices[n - 1].stored, row.bind.max);
        break;
      }
    }
  }

  // The member of row i as `from` holds it, into `to`.
  void take(std::size_t i, const R& from, R& to) const {
    const Binding<R>& b = rows_[i].bind;
    R& f = const_cast<R&>(from);  // read only
    if (b.text) b.text(to) = platform::cut(b.text(f), b.max);
    if (b.int16) b.int16(to) = b.int16(f);
    if (b.single) b.single(to) = b.single(f);
  }

  static int choice_of(const Row<R>& row, std::string_view stored) {
    for (std::size_t n = 0; n < row.choices.size(); ++n)
      if (platform::equal_nocase(row.choices[n].stored, stored)) return static_cast<int>(n) + 1;
    return 0;
  }

  std::vector<Row<R>> rows_;
  R loaded_{};
  R* clip_ = nullptr;
};

}  // namespace forms
