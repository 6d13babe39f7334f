#pragma once
#include "editor/editor_state.hpp"

namespace editor {

// Once a product has been saved during the run, the product file of the
// catalogue the editor works on is renumbered (item numbers follow positions
// again) before a vendor switch and at exit. A vendor deleted since has no
// file left to renumber.
void renumber_changed_products(const EditorState& st);

}  // namespace editor
