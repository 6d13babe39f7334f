/*
 * Builds a boxed form from row descriptions, one widget for each row, and maps widget ids back to
 * rows and help topics. Each field's id is its 1-based place in fields_. Each button's id follows
 * the fields and the buttons added before it, so all fields are to be added before any button.
 * topic_of turns an id into a help topic for F1, and topic 0 calls no help. remember_shown takes a
 * snapshot of every shown value for changed to compare against, and the text accessors reach Text
 * rows only.
 */
#include "forms/bound_form.hpp"

#include <algorithm>
#include <utility>

namespace forms {

BoundForm::BoundForm(tui::Ui& ui, const BoxRow& box, HelpHook help)
    : ui_(ui), box_(ui, box.x1, box.y1, box.x2, box.y2, box.title), form_(ui) {
  tui::FormOBJ::HelpHook on_f1;
  if (help) {
    on_f1 = [this, help = std::move(help)](int id) {
      // The topic is looked up when F1 is pressed, so fields and buttons added after construction
      // still resolve.
      if (const int topic = topic_of(id); topic != 0) help(topic);
    };
  }
  widgets::add_form_keys(form_, std::move(on_f1));
}

void BoundForm::add_field(const RowLook& look, std::size_t max) {
  tui::VisibleIOOBJ* item = nullptr;
  switch (look.kind) {
    case Control::Text: {
      // It takes what it shows, never more than the member keeps; what is
      // stored may be longer than the field and scrolls.
      const int limit = std::min(look.width, static_cast<int>(std::min(max, platform::kMaxText)));
      auto& f = make<widgets::QVStringIOOBJ>(look, look.x, look.y, look.width, std::max(limit, 1));
      f.set_upper_case(look.upper_case);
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
  // A Radio takes its label in its constructor.
  if (look.kind != Control::Radio) item->SetLabel(look.label);
  item->SetMessage(look.message);
  fields_.push_back(Field{&look, item});
  // Set after the push_back, so the id equals the 1-based index that topic_of and text_field rely
  // on.
  item->SetID(static_cast<int>(fields_.size()));
}

void BoundForm::add_buttons(const std::vector<ButtonRow>& buttons) {
  for (const ButtonRow& b : buttons) {
    button_topics_.push_back(b.topic);
    const int id = static_cast<int>(fields_.size() + button_topics_.size());
    widgets::add_button(form_, b.x, b.y, b.label, b.action, id, b.message);
  }
}

// With 3 fields and 2 buttons, id 2 gives the second field's topic, id 5 gives button_topics_[1],
// and id 6 gives 0.
int BoundForm::topic_of(int id) const {
  if (id < 1) return 0;
  const auto n = static_cast<std::size_t>(id);
  if (n <= fields_.size()) return fields_[n - 1].look->topic;
  if (n - fields_.size() <= button_topics_.size()) return button_topics_[n - fields_.size() - 1];
  return 0;
}

BoundForm::Shown BoundForm::shown_now(std::size_t i) const {
  // Only the member for the row's kind is filled; the rest keep their defaults and always compare
  // equal.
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
  // A field with no snapshot yet counts as changed.
  if (i >= shown_.size()) return true;
  const Shown now = shown_now(i);
  const Shown& then = shown_[i];
  return now.text != then.text || now.real != then.real || now.yes != then.yes || now.item != then.item;
}

std::optional<std::size_t> BoundForm::text_field(int id) const {
  if (id < 1 || static_cast<std::size_t>(id) > fields_.size()) return std::nullopt;
  const std::size_t i = static_cast<std::size_t>(id) - 1;
  if (look(i).kind != Control::Text) return std::nullopt;
  return i;
}

std::string BoundForm::text(int id) const {
  const auto i = text_field(id);
  return i ? line(*i).text() : std::string();
}

bool BoundForm::set_text(int id, std::string_view value) {
  const auto i = text_field(id);
  if (i) line(*i).set_text(value);
  return i.has_value();
}

PickList BoundForm::list_of(int id) const {
  const auto i = text_field(id);
  return i ? look(*i).list : PickList::None;
}

int BoundForm::id_of(std::string_view label) const {
  // The first row with that label wins; 0 means none, because ids start at 1.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (look(i).label == label) return static_cast<int>(i) + 1;
  return 0;
}

bool BoundForm::takes_from_a_list() const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (look(i).list != PickList::None) return true;
  return false;
}

}  // namespace forms
