#include "editor/help_topics.hpp"

#include <array>
#include <utility>

namespace editor {

namespace {

// One row per form: the topic of field identifier 1, 2, ... (0: none).
struct FormTopics {
  HelpForm form;
  std::array<int, 12> topic_of_id;
};

constexpr std::array<FormTopics, 8> kFormTopics{{
    // Field 1 of the product form has no field behind it; the buttons are 8,
    // the stock quantity 9, the other late fields 10 to 12.
    {HelpForm::Product, {1, 2, 3, 4, 5, 6, 7, 8, 54, 55, 56, 57}},
    {HelpForm::Category, {10, 11}},
    {HelpForm::Shipper, {14, 15, 16, 17, 18, 19}},
    {HelpForm::PayMethod, {21, 22, 23, 24, 25, 26}},
    {HelpForm::Vendor, {37, 38, 39, 54, 59, 60, 61, 62, 63}},
    {HelpForm::Qtx, {40, 41, 42, 43, 44, 45, 46}},
    {HelpForm::QtxSend, {47, 48, 49, 50, 51, 52, 53}},
    {HelpForm::Fido, {56, 57, 58}},
}};

constexpr std::array<std::pair<HelpList, int>, 5> kListTopics{{
    {HelpList::Category, 9},
    {HelpList::Product, 12},
    {HelpList::Shipper, 13},
    {HelpList::PayMethod, 20},
    {HelpList::Vendor, 36},
}};

}  // namespace

int form_help_topic(HelpForm form, unsigned field_id) {
  for (const FormTopics& row : kFormTopics) {
    if (row.form != form) continue;
    if (field_id == 0 || field_id > row.topic_of_id.size()) return 0;
    return row.topic_of_id[field_id - 1];
  }
  return 0;
}

int list_help_topic(HelpList list) {
  for (const auto& [which, topic] : kListTopics)
    if (which == list) return topic;
  return 0;
}

}  // namespace editor
