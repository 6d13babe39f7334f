#pragma once
// A record form of the editor (screens::edit_record) run on one record of
// its file, against a terminal that keeps every screen it waited on. For the
// screen tests of the product, shipper and payment-method forms, which link
// the screens.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor_state.hpp"
#include "screens/record_screen.hpp"
#include "storage/record_file.hpp"
#include "support/recording_terminal.hpp"
#include "support/screen_run.hpp"
#include "tui/ui.hpp"

namespace testsupport {

class RecordFormRun {
 public:
  using Open = storage::RecordFile (*)(std::string_view);

  // `screen` on the file at `path`, opened with `open`, for `st`.
  template <class R>
  RecordFormRun(editor::EditorState& st, const screens::RecordScreen<R>& screen, Open open, std::string path)
      : st_(st),
        form_([&screen](editor::EditorState& state, tui::Ui& screen_ui, storage::RecordFile& f, int position) {
          screens::edit_record(screen, state, screen_ui, f, position);
        }),
        open_(open),
        path_(std::move(path)) {}

  // The form on record `position`, the screens of earlier runs forgotten;
  // false when the script ran dry first.
  bool edit(int position, const std::vector<tui::Event>& events) {
    term.waited_on.clear();
    term.add(events);
    storage::RecordFile file = open_(path_);
    if (!runs_to_end([&] { form_(st_, ui, file, position); })) return false;
    file.close();
    return true;
  }

  RecordingTerminal term;
  tui::Ui ui{term};

 private:
  editor::EditorState& st_;
  std::function<void(editor::EditorState&, tui::Ui&, storage::RecordFile&, int)> form_;
  Open open_;
  std::string path_;
};

}  // namespace testsupport
