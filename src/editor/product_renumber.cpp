/*
 * Renumbers only when a product was saved this run and the product file is named and still exists.
 */
#include "editor/product_renumber.hpp"

#include "catalogue/product_file.hpp"
#include "platform/files.hpp"

namespace editor {

void renumber_changed_products(const EditorState& st) {
  if (!st.prodchanged || st.files.prodfile.empty()) return;
  if (!platform::file_exists(st.files.prodfile)) return;
  catalogue::renum_prod(st.files.prodfile);
}

}  // namespace editor
