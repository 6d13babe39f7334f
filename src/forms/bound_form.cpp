#include "forms/bound_form.hpp"

#include <algorithm>
#include <utility>

namespace forms {

BoundForm::BoundForm(tui::Ui& ui, const BoxRow& box, HelpHook help)
    : ui_(ui), box_(ui, box.x1, box.y1, box.x2, box.y2, box.title), form_(ui) {
  widgets::add_form_keys(form_, std::move(help));
}

void BoundForm::add_field(const RowLook& look, std::size_t max) {
  tui::VisibleIOOBJ* item = nullptr;
  switch (look.kind) {
    case Control::Text: {
      // It takes what it shows, never more than the member keeps; what is
      // stored may be longer than the field and scrolls.
      const int limit = std::min(look.width, static_cast<int>(std::min(max, platform::kMaxText)));
      auto& f = make<widgets::QVStringIOOBJ>(look, look.x, look.y, look.width, std::max(limit, 1));
      f.SetUpperCase(look.upper_case);
      f.SetRules(look.rules);
      item = &f;
      break;
    }
    case Control::Integer: {
      auto& f = make<widgets::QVIntIOOBJ>(look, look.x, look.y, look.width);
      f.SetRules(look.rules);
      item = &f;
      break;
    }
    case Control::FixedPoint: {
      auto& f = make<widgets::QVFixedRealIOOBJ>(look, look.x, look.y, look.width, look.decimals);
      f.SetRules(look.rules);
      item = &f;
      break;
    }
    case Control::YesNo:
      item = &make<widgets::QVBooleanIOOBJ>(look, look.x, look.y, " Yes ", " No ");
      break;
    case Control::Radio: {
      auto& f = make<widgets::QVRadioIOobj>(look, look.x, look.y, look.width, look.depth, look.label);
      for (const RadioChoice& c : look.choices) f.AddItem(c.text, c.hotkey, false);
      item = &f;
      break;
    }
  }
  if (look.kind != Control::Radio) item->SetLabel(look.label);
  item->SetMessage(look.message);
  item->SetID(look.id);
  fields_.push_back(Field{&look, item});
}

void BoundForm::add_buttons(const std::vector<ButtonRow>& buttons) {
  for (const ButtonRow& b : buttons) widgets::add_button(form_, b.x, b.y, b.label, b.action, b.id, b.message);
}

BoundForm::Shown BoundForm::shown_now(std::size_t i) const {
  Shown s;
  switch (look(i).kind) {
    case Control::Text:
    case Control::Integer: s.text = line(i).text(); break;
    case Control::FixedPoint: s.real = real(i).GetValue(); break;
    case Control::YesNo: s.yes = yes_no(i).GetValue(); break;
    case Control::Radio: s.item = radio(i).selected_item(); break;
  }
  return s;
}

void BoundForm::remember_shown() {
  shown_.clear();
  for (std::size_t i = 0; i < fields_.size(); ++i) shown_.push_back(shown_now(i));
}

bool BoundForm::changed(std::size_t i) const {
  if (i >= shown_.size()) return true;
  const Shown now = shown_now(i);
  const Shown& then = shown_[i];
  return now.text != then.text || now.real != then.real || now.yes != then.yes || now.item != then.item;
}

std::string BoundForm::text(int id) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (look(i).kind == Control::Text && look(i).id == id) return line(i).text();
  return {};
}

bool BoundForm::set_text(int id, std::string_view value) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (look(i).kind == Control::Text && look(i).id == id) {
      line(i).set_text(value);
      return true;
    }
  }
  return false;
}

PickList BoundForm::list_of(int id) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (look(i).kind == Control::Text && look(i).id == id) return look(i).list;
  return PickList::None;
}

bool BoundForm::takes_from_a_list() const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (look(i).list != PickList::None) return true;
  return false;
}

}  // namespace forms
