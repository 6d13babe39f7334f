#pragma once
// The part of a form engine that does not depend on the record type: the
// box, the form with its keys, the controls built from the rows, and what
// the hooks reach on any form (the clipboard keys, a text field by its
// identifier). RecordForm<R> adds the record.
//
// The engine numbers the controls itself: the rows 1, 2, ... in focus order,
// then the buttons. The hooks get these identifiers; F1 turns the focused
// one into its row's help topic.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "widgets/form_box.hpp"
#include "widgets/qv_controls.hpp"
#include "forms/form_rows.hpp"
#include "tui/form.hpp"
#include "tui/ui.hpp"

namespace forms {

class BoundForm {
 public:
  // F1: called with the focused row's or button's help topic (never 0).
  using HelpHook = std::function<void(int topic)>;

  // Draws the box and registers the form keys: F1 when `help` is set, the
  // control keys, Up and Down.
  BoundForm(tui::Ui& ui, const BoxRow& box, HelpHook help);
  virtual ~BoundForm() = default;
  BoundForm(const BoundForm&) = delete;
  BoundForm& operator=(const BoundForm&) = delete;

  tui::Ui& ui() { return ui_; }
  tui::FormOBJ& form() { return form_; }
  // Runs the form until an action ends it.
  tui::tAction run() { return form_.go(); }
  // Takes the box off the screen before the caller redraws.
  void remove_box() { box_.remove(); }

  // F4: the carried rows into the clipboard record; F5: back into the
  // fields. False when the form has no clipboard record.
  virtual bool copy() = 0;
  virtual bool paste() = 0;
  // The clipboard record the form copies to and pastes from (its kind:
  // forms of one kind share it); nullptr when it has none.
  virtual const void* clipboard_slot() const = 0;

  // The text field with identifier `id`: its text, and setting it.
  // Empty / false when `id` is no text field.
  std::string text(int id) const;
  bool set_text(int id, std::string_view value);
  // The list the text field with identifier `id` takes its value from;
  // whether any field takes its value from a list.
  PickList list_of(int id) const;
  bool takes_from_a_list() const;
  // The identifier of the row with this label; 0 when there is none.
  int id_of(std::string_view label) const;
  // The next run starts on the row with this label (the first field when
  // there is none).
  void start_on(std::string_view label) { form_.set_start_id(id_of(label)); }

 protected:
  // The control of a row, added to the form after what is there; a text's
  // `max` is the most characters its member keeps.
  void add_field(const RowLook& look, std::size_t max);
  void add_buttons(const std::vector<ButtonRow>& buttons);

  const RowLook& look(std::size_t i) const { return *fields_[i].look; }
  tui::LineEditIOOBJ& line(std::size_t i) const { return *static_cast<tui::LineEditIOOBJ*>(fields_[i].item); }
  widgets::QVIntIOOBJ& integer(std::size_t i) const { return *static_cast<widgets::QVIntIOOBJ*>(fields_[i].item); }
  widgets::QVFixedRealIOOBJ& real(std::size_t i) const {
    return *static_cast<widgets::QVFixedRealIOOBJ*>(fields_[i].item);
  }
  widgets::QVBooleanIOOBJ& yes_no(std::size_t i) const {
    return *static_cast<widgets::QVBooleanIOOBJ*>(fields_[i].item);
  }
  widgets::QVRadioIOobj& radio(std::size_t i) const { return *static_cast<widgets::QVRadioIOobj*>(fields_[i].item); }

  // Remembers what every field shows now (after the record was loaded);
  // a field that still shows it is unchanged, and its member is left alone.
  void remember_shown();
  bool changed(std::size_t i) const;

 private:
  struct Shown {
    std::string text;
    double real = 0;
    bool yes = false;
    int item = 0;
  };
  struct Field {
    const RowLook* look;
    tui::VisibleIOOBJ* item;
  };
  Shown shown_now(std::size_t i) const;
  // The index of the field with identifier `id`, when it is a text field.
  std::optional<std::size_t> text_field(int id) const;
  // The help topic of the control with identifier `id`; 0: none.
  int topic_of(int id) const;
  // A control for a row: in the form, or kept aside for a row not shown.
  template <class T, class... Args>
  T& make(const RowLook& look, Args&&... args) {
    if (look.on_form) return form_.make<T>(std::forward<Args>(args)...);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    not_shown_.push_back(std::move(owned));
    return ref;
  }

  tui::Ui& ui_;
  widgets::FormBox box_;
  tui::FormOBJ form_;
  std::vector<Field> fields_;
  std::vector<int> button_topics_;
  std::vector<Shown> shown_;
  std::vector<std::unique_ptr<tui::VisibleIOOBJ>> not_shown_;
};

}  // namespace forms
