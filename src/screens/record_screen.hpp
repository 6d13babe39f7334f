#pragma once
// A record screen: a form over one record of an open record file, with
// Save (the fields the sysop changed, written back in place), Cancel
// (nothing written) and Delete (the record removed at once). Each screen is
// one description; edit_record runs any of them.
//
//   const RecordScreen<catalogue::shippers> kShipperScreen{
//       .code = editor::SHIPPERSCR, .table = shipper_form, .clip = &editor::Clipboard::shclip,
//       .help = editor::HelpForm::Shipper, .on_save = weights_on_save,
//       .remove = catalogue::delete_shipper};
//   edit_record(kShipperScreen, st, ui, shipfile, position);
#include <cstddef>
#include <cstdint>

#include "editor/clipboard.hpp"
#include "editor/editor_state.hpp"
#include "editor/help_entry.hpp"
#include "editor/hooks.hpp"
#include "editor/shell_frame.hpp"
#include "forms/record_form.hpp"
#include "platform/record_file.hpp"
#include "screens/category_pick.hpp"
#include "tui/ui.hpp"

namespace screens {

template <class R>
struct RecordScreen {
  int code = 0;                            // screen code: the clipboard's kind
  forms::FormTable<R> (*table)() = nullptr;  // box, rows, Save / Cancel / Delete
  R editor::Clipboard::*clip = nullptr;    // F4 / F5 slot; none: the keys do nothing
  editor::HelpForm help = editor::HelpForm::Product;  // F1 topics of the fields
  // Save: after the changed fields are stored, before the record is written.
  void (*on_save)(editor::EditorState&, R&) = nullptr;
  // Delete: takes the record at this position out of the file.
  void (*remove)(platform::RecordFile&, std::size_t) = nullptr;
  // What the box shows besides its rows (drawn once the box stands).
  void (*decorate)(tui::Ui&) = nullptr;
};

// Runs `screen` on the record at `position` (from 0). A position the file
// no longer holds opens nothing.
template <class R>
void edit_record(const RecordScreen<R>& screen, editor::EditorState& st, tui::Ui& ui, platform::RecordFile& file,
                 int position) {
  // The position came from the list; check it against the file as it is now.
  const std::size_t at = static_cast<std::size_t>(position);
  if (position < 0 || at >= file.count()) return;
  widgets::Frame frame = editor::editor_frame(st, ui);
  frame.TopHelp(editor::kRecordFormTopLine);
  st.currentscreen = screen.code;
  R record = R::decode(file.read(at));
  frame.ClearBottom();
  tui::tAction ended;
  {
    forms::RecordForm<R> form(ui, screen.table(), [&](int id) {
      editor::form_help(st, ui, screen.help, static_cast<std::uint16_t>(id));
    });
    if (screen.decorate) screen.decorate(ui);
    if (screen.clip) form.use_clipboard(st.clip.*screen.clip);
    editor::HookContext hooks(st, ui);
    hooks.catget = [&] { return catget(st, ui); };
    editor::install_hooks(form, hooks);
    form.load(record);
    ended = form.run();
    // Only the fields the sysop changed are stored, so a stamp, a name or a
    // number the fields cannot show whole is written back as read.
    if (ended == tui::tAction::Finished) form.store(record);
  }
  if (ended == tui::tAction::Finished) {
    if (screen.on_save) screen.on_save(st, record);
    file.write(at, record.encode());
  } else if (ended == tui::tAction::Stop1 && screen.remove) {
    screen.remove(file, at);
  }
  frame.ClearDesktop();
}

}  // namespace screens
