#include "editor/help_entry.hpp"

#include "editor/help_viewer.hpp"
#include "tui/keys.hpp"

namespace editor {

void form_help(const EditorState& st, tui::Ui& ui, HelpForm form, unsigned field_id) {
  if (const int topic = form_help_topic(form, field_id); topic != 0) ShowHelp(st, ui, topic);
}

void EdProdHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::Product, id);
}
void CatEdHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::Category, id);
}
void ShipEdHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::Shipper, id);
}
void PayEdHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::PayMethod, id);
}
void VendEdHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::Vendor, id);
}
void QTXHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::Qtx, id);
}
void QTXSENDHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::QtxSend, id);
}
void FidoEdHelp(const EditorState& st, tui::Ui& ui, std::uint16_t id) {
  form_help(st, ui, HelpForm::Fido, id);
}

tui::HookAnswer list_help(const EditorState& st, tui::Ui& ui, HelpList list, int key) {
  if (key == tui::keys::kF1) ShowHelp(st, ui, list_help_topic(list));
  return tui::HookAnswer::Pass;
}

tui::PickKeyHook list_help_hook(const EditorState& st, tui::Ui& ui, HelpList list) {
  return [&st, &ui, list](int key, int, int, int) { return list_help(st, ui, list, key); };
}

}  // namespace editor
