#pragma once
// A record screen: a form over one record in the editor's frame. Its rows
// carry their help topics and lists (forms/form_rows.hpp); the screen says
// whether F4 and F5 copy and paste, and for a record of a record file what
// Save and Delete do. Each screen is one description; one runner shows any
// of them.
//
//   const RecordScreen<catalogue::shippers> kShipperScreen{
//       .table = shipper_form, .clipboard = true,
//       .on_save = weights_on_save, .remove = catalogue::delete_shipper};
//   edit_record(kShipperScreen, st, ui, shipfile, position);
//
// A record kept elsewhere (a name of the category list, a vendor) runs the
// same screen with run_record_screen and says itself what an ending does.
#include <cstddef>

#include "editor/clipboard.hpp"
#include "editor/editor_state.hpp"
#include "editor/help_entry.hpp"
#include "editor/hooks.hpp"
#include "editor/shell_frame.hpp"
#include "forms/record_form.hpp"
#include "screens/category_pick.hpp"
#include "storage/record_file.hpp"
#include "tui/ui.hpp"

namespace screens {

template <class R>
struct RecordScreen {
  forms::FormTable<R> (*table)() = nullptr;  // box, rows, buttons
  bool clipboard = false;  // F4 / F5 copy and paste the carried rows; false: the keys do nothing
  // What the box shows besides its rows (drawn once the box stands).
  void (*decorate)(tui::Ui&) = nullptr;
  // A record of a record file (edit_record). Save: after the changed fields
  // are stored, before the record is written.
  void (*on_save)(editor::EditorState&, R&) = nullptr;
  // Delete: takes the record at this position out of the file.
  void (*remove)(storage::RecordFile&, std::size_t) = nullptr;
};

// Runs `table` (the screen's, or a variant of it) on `record` in the
// editor's frame: F1 shows the focused row's topic, F2 picks from the row's
// list, F4 / F5 the clipboard's record of this kind. After each run
// `ended(action, form)` does what the ending asks (the form still stands,
// under any box it opens) and says whether the screen closes; false runs
// the form again as it stands.
template <class R, class Ended>
void run_record_screen(const RecordScreen<R>& screen, const forms::FormTable<R>& table, editor::EditorState& st,
                       tui::Ui& ui, const R& record, Ended&& ended) {
  widgets::Frame frame = editor::editor_frame(st, ui);
  frame.TopHelp(editor::kRecordFormTopLine);
  frame.ClearBottom();
  {
    forms::RecordForm<R> form(ui, table, editor::topic_help(st, ui));
    if (screen.decorate) screen.decorate(ui);
    if (screen.clipboard) form.use_clipboard(st.clip.slot<R>());
    editor::HookContext hooks(st, ui);
    hooks.catget = [&] { return catget(st, ui); };
    editor::install_hooks(form, hooks);
    form.load(record);
    while (!ended(form.run(), form)) {
    }
  }
  frame.ClearDesktop();
}

template <class R, class Ended>
void run_record_screen(const RecordScreen<R>& screen, editor::EditorState& st, tui::Ui& ui, const R& record,
                       Ended&& ended) {
  run_record_screen(screen, screen.table(), st, ui, record, ended);
}

// Runs `screen` on the record at `position` (from 0) of `file`: Save writes
// the fields the sysop changed back in place, Cancel writes nothing, Delete
// removes the record at once. A position the file no longer holds opens
// nothing.
template <class R>
void edit_record(const RecordScreen<R>& screen, editor::EditorState& st, tui::Ui& ui, storage::RecordFile& file,
                 int position) {
  // The position came from the list; check it against the file as it is now.
  const std::size_t at = static_cast<std::size_t>(position);
  if (position < 0 || at >= file.count()) return;
  R record = R::decode(file.read(at));
  run_record_screen(screen, st, ui, record, [&](tui::tAction ended, forms::RecordForm<R>& form) {
    if (ended == tui::tAction::Finished) {
      // Only the fields the sysop changed are stored, so a stamp, a name or
      // a number the fields cannot show whole is written back as read.
      form.store(record);
      if (screen.on_save) screen.on_save(st, record);
      file.write(at, record.encode());
    } else if (ended == tui::tAction::Stop1 && screen.remove) {
      screen.remove(file, at);
    }
    return true;
  });
}

}  // namespace screens
