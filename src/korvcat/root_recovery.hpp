#pragma once
// Before export and check read a data root: a change that a kill cut short
// (an import, an editor's bulk change) is played back, as the editor and
// an import do before they write, but only while nobody holds the root: a
// journal beside a file of a root that an editor or an import holds may be
// that program's change under way, and playing it back would undo it.
#include <sys/types.h>

#include <ostream>
#include <string>
#include <string_view>

namespace korvcat {

struct RootHolder {
  bool held = false;  // another program (an editor, an import) holds the root
  pid_t pid = 0;      // its process ID, 0 when not known
};

// Takes the data-root lock, plays back what killed changes left (naming
// each file on `err`) and lets the lock go again. When another program
// holds the root, nothing is played back and that program is returned.
RootHolder recover_unless_held(std::string_view korvdir, std::ostream& err);

// What a journal found while `holder` holds the root is, and what to do:
// "a change is under way in process N, which holds the data root; once it
// has ended, run: <rerun>".
std::string change_under_way(const RootHolder& holder, std::string_view rerun);

}  // namespace korvcat
