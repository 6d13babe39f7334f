#pragma once
// The rows a form is declared with. A row says which control to build
// (text, integer, fixed-point, yes/no, radio group), where it stands, what it
// shows, and which member of the record it edits; the record's descriptor
// table gives a text's longest value, so the row never restates it.
//
//   namespace V = catalogue::vendor_field;
//   forms::text<V::merchantID>(20, 8, 5).labelled("Merchant ID").help(54).upper().carry()
//       .prompt("Enter the Merchant ID to be used for this vendor")
//   forms::integer<V::lastord>(62, 8)      // as wide as the field's shape says
//
// A struct without a byte layout (a control file's lines) binds through
// forms::member<&QtxCtl::mer_id> instead.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "schema/record_layout.hpp"
#include "platform/member_ref.hpp"
#include "platform/text.hpp"
#include "tui/form_types.hpp"

namespace forms {

// What a member holds: a row binds only to a member of its kind.
enum class Holds { Text, Int16, Single };

// Which member a row edits, the most characters a text member keeps, and
// how a number member is shown (none for a member without a layout).
template <class R>
struct Binding {
  std::string& (*text)(R&) = nullptr;  // text fields and radio groups
  std::int16_t& (*int16)(R&) = nullptr;  // integer and yes/no fields
  float& (*single)(R&) = nullptr;  // fixed-point fields
  std::size_t max = platform::kMaxText;
  Holds holds = Holds::Text;
  schema::NumberShape shape;

  constexpr Binding() = default;
  constexpr Binding(const schema::RecordField<R>& f)  // NOLINT: a record field is a binding
      : text(f.text), int16(f.int16), single(f.single), max(f.max_length()), holds(holds_of(f)), shape(f.shape) {}

  static constexpr Holds holds_of(const schema::RecordField<R>& f) {
    if (f.kind == schema::FieldKind::Int16) return Holds::Int16;
    if (f.kind == schema::FieldKind::Single) return Holds::Single;
    return Holds::Text;
  }
};

namespace detail {
template <auto M>
constexpr auto member_binding(std::size_t max) {
  using R = typename platform::member_of<decltype(M)>::record;
  using V = typename platform::member_of<decltype(M)>::value;
  static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::int16_t> || std::is_same_v<V, float>,
                "a row edits a text, a 16-bit integer or a float");
  Binding<R> b;
  if constexpr (std::is_same_v<V, std::string>) {
    b.text = platform::member_ref<M>();
  } else if constexpr (std::is_same_v<V, std::int16_t>) {
    b.int16 = platform::member_ref<M>();
    b.holds = Holds::Int16;
  } else {
    b.single = platform::member_ref<M>();
    b.holds = Holds::Single;
  }
  b.max = max;
  return b;
}
}  // namespace detail

// A member of a struct without a byte layout; texts keep up to `Max`.
template <auto M, std::size_t Max = platform::kMaxText>
inline constexpr auto member = detail::member_binding<M>(Max);

enum class Control { Text, Integer, FixedPoint, YesNo, Radio };

// A list a text row's value comes from: F2 on the row picks an entry, and
// the row cannot be left while its text names no entry of the list.
enum class PickList { None, Category };

// How a yes/no field reads its stored number: yes for 1 only, or for any
// value above 0. Saved, yes is 1 and no is 0; the clipboard pastes yes for 1.
enum class YesWhen { One, AboveZero };

// An item of a radio group: its text (a tilde pair marks the hot letter),
// its hotkey and the text the record stores for it (matched without regard
// to case when the record is read).
struct RadioChoice {
  std::string_view text;
  int hotkey = 0;
  std::string_view stored;
};

// Everything about a row but its binding: what the engine needs to build
// the control.
struct RowLook {
  Control kind = Control::Text;
  int x = 0, y = 0;
  int width = 0;     // columns (text, integer, radio box); whole digits (fixed-point)
  int decimals = 0;  // fixed-point
  int depth = 0;     // radio box: title row and item rows
  std::string_view label;    // left of the field; a radio group's title
  std::string_view message;  // on the prompt line while the field has the focus
  int topic = 0;             // help topic F1 shows while it has the focus; 0: none
  unsigned rules = tui::AllowNull;
  bool upper_case = false;  // letters typed become upper case
  bool carried = false;     // F4 / F5 copy and paste it
  bool on_form = true;      // false: built and carried, never shown or focused
  YesWhen yes_when = YesWhen::One;
  PickList list = PickList::None;
  std::vector<RadioChoice> choices;
};

template <class R>
struct Row : RowLook {
  Binding<R> bind;

  Row& labelled(std::string_view text) { label = text; return *this; }
  Row& prompt(std::string_view text) { message = text; return *this; }
  Row& help(int help_topic) { topic = help_topic; return *this; }
  Row& upper() { upper_case = true; return *this; }
  Row& erase_default() { rules |= tui::EraseDefault; return *this; }
  Row& carry() { carried = true; return *this; }
  Row& yes_above_zero() { yes_when = YesWhen::AboveZero; return *this; }
  Row& listed_in(PickList from) { list = from; return *this; }
  // A field the form builds with the record's value but does not show: it
  // travels with copy and paste, and Save stores it only when a paste
  // changed it.
  Row& not_shown() { on_form = false; return *this; }
};

template <class F>
struct bound_record;
template <class R>
struct bound_record<Binding<R>> { using type = R; };
template <class R>
struct bound_record<schema::RecordField<R>> { using type = R; };
// The record a field or member binding belongs to.
template <const auto& F>
using record_of = typename bound_record<std::remove_cvref_t<decltype(F)>>::type;

// What the field or member binding F holds.
template <const auto& F>
constexpr Holds holds_of() {
  return Binding<record_of<F>>(F).holds;
}

// Whether F is a field of a record layout (its numbers have a shape).
template <const auto& F>
constexpr bool has_layout() {
  return std::is_same_v<std::remove_cvref_t<decltype(F)>, schema::RecordField<record_of<F>>>;
}

namespace detail {
template <class R>
Row<R> row(Control kind, Binding<R> bind, int x, int y, int width) {
  Row<R> r;
  r.kind = kind;
  r.bind = bind;
  r.x = x;
  r.y = y;
  r.width = width;
  return r;
}
}  // namespace detail

// The builders take the field as a template argument, so a row bound to a
// member of another kind does not compile:
//   text<shipper_field::method>(15, 5, 35)     // a text row on a text field
//   text<shipper_field::pricea>(15, 7, 10)     // refused: a float
// A number row on a record field is as wide as the field's shape; only a
// member without a layout gives its width.

// A text field `width` columns wide. It takes as many characters as it is
// wide, at most the member's maximum; a longer stored text scrolls and
// stays whole until the sysop edits it.
template <const auto& F>
  requires(holds_of<F>() == Holds::Text)
Row<record_of<F>> text(int x, int y, int width) {
  return detail::row<record_of<F>>(Control::Text, F, x, y, width);
}

// A 16-bit integer field as many columns wide as the field's shape.
template <const auto& F>
  requires(holds_of<F>() == Holds::Int16 && has_layout<F>())
Row<record_of<F>> integer(int x, int y) {
  return detail::row<record_of<F>>(Control::Integer, F, x, y, F.shape.whole);
}

// A 16-bit integer member without a layout, `width` columns wide.
template <const auto& F>
  requires(holds_of<F>() == Holds::Int16 && !has_layout<F>())
Row<record_of<F>> integer(int x, int y, int width) {
  return detail::row<record_of<F>>(Control::Integer, F, x, y, width);
}

// The field's shape: its whole digits (sign included), the point and its
// decimal digits.
template <const auto& F>
  requires(holds_of<F>() == Holds::Single && has_layout<F>())
Row<record_of<F>> fixed(int x, int y) {
  Row<record_of<F>> r = detail::row<record_of<F>>(Control::FixedPoint, F, x, y, F.shape.whole);
  r.decimals = F.shape.decimals;
  return r;
}

// " Yes " / " No ", bound to a 16-bit number.
template <const auto& F>
  requires(holds_of<F>() == Holds::Int16)
Row<record_of<F>> yes_no(int x, int y) {
  return detail::row<record_of<F>>(Control::YesNo, F, x, y, 5);
}

// A group box `width` columns wide and `depth` rows deep below its title
// row, bound to a text member: each item stores its own text.
template <const auto& F>
  requires(holds_of<F>() == Holds::Text)
Row<record_of<F>> radio(int x, int y, int width, int depth, std::vector<RadioChoice> choices) {
  Row<record_of<F>> r = detail::row<record_of<F>>(Control::Radio, F, x, y, width);
  r.depth = depth;
  r.choices = std::move(choices);
  return r;
}

// The box a form stands in.
struct BoxRow {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string title;
};

// A button: its hotkey is Alt + the hot letter of its label; its message
// says on the prompt line what Enter does there while it has the focus;
// F1 there shows its help topic (0: none).
struct ButtonRow {
  constexpr ButtonRow() = default;
  constexpr ButtonRow(std::string_view label_text, int column, int row, tui::tAction act, int help_topic,
                      std::string_view enter_does = {})
      : label(label_text), x(column), y(row), action(act), topic(help_topic), message(enter_does) {}

  std::string_view label;
  int x = 0, y = 0;
  tui::tAction action = tui::tAction::None;
  int topic = 0;
  std::string_view message;
};

// A whole form: box, rows in focus order, buttons after them. A variant of
// a form is the same table with changes (a row removed, a prompt or a box
// changed), so it is a plain value.
template <class R>
struct FormTable {
  BoxRow box;
  std::vector<Row<R>> rows;
  std::vector<ButtonRow> buttons;

  // The row with this label; throws std::out_of_range when there is none.
  Row<R>& row(std::string_view label) {
    for (Row<R>& r : rows)
      if (r.label == label) return r;
    throw std::out_of_range("no form row labelled " + std::string(label));
  }
  void remove(std::string_view label) { std::erase_if(rows, [&](const Row<R>& r) { return r.label == label; }); }
};

}  // namespace forms
