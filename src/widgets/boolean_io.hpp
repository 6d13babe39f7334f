#pragma once
// A one-line yes/no field: it shows one of two texts (at most 25
// characters each) for its value, left-justified in as many columns as the
// longer text. On its own it ignores every key; QVBooleanIOOBJ gives it
// its keys.
#include <string>
#include <string_view>

#include "tui/item.hpp"

namespace widgets {

class BooleanIOOBJ : public tui::VisibleIOOBJ {
 public:
  static constexpr std::size_t kMaxText = 25;

  // At least one of the two texts should be non-empty; the field is as
  // wide as the longer one (one column when both are empty).
  BooleanIOOBJ(int x, int y, std::string_view yes, std::string_view no);

  bool GetValue() const { return vInput; }
  void SetValue(bool on) { vInput = on; }
  const std::string& OnString() const { return on_string_; }
  const std::string& OffString() const { return off_string_; }

  void Display(tui::Ui& ui, tui::tStatus status) override;
  tui::tAction Select(tui::Ui& ui, int key, int x, int y) override;

 protected:
  bool vInput = true;

 private:
  std::string on_string_;
  std::string off_string_;
};

}  // namespace widgets
