#pragma once
// The state of one run of the catalogue editor, handed to every screen by
// reference. Start-up fills it; the screens change what their command owns.
#include <string>

#include "catalogue/file_set.hpp"
#include "editor/clipboard.hpp"
#include "tui/list_finder.hpp"

namespace editor {

// The display version of the title screen: "1.28" and the CP437 beta sign.
inline constexpr std::string_view kDisplayVersion = "1.28\xE1";

struct EditorState {
  // Full mode (KORV_ED, many vendors) or single-catalogue mode (TOVA_ED).
  bool fullversion = true;
  // The data root, always ending in its separator.
  std::string korvdir;
  // Code of the vendor being edited, upper case; empty while none is chosen.
  std::string activevendor;
  // The catalogue files the screens work on (the vendor directory `fpath`,
  // the product, shipper, payment and category file names) and the loaded
  // category list. Bound by the vendor choice, or by the single catalogue's
  // file set.
  catalogue::VendorFiles files;
  // A product was saved during this run: the active vendor's product file is
  // renumbered before every vendor switch and at exit. Never cleared.
  bool prodchanged = false;
  // How the last record list ended (screens/record_list.hpp: chosen, left,
  // insert), and the entry, from 1, the product list highlighted last.
  int status = 0;
  int lastprodpick = 0;
  // The entry the category picker highlighted last, kept across vendors.
  int lastselpick = 0;
  // The entry, from 1, the Edit Categories list highlighted last.
  int lastcatpick = 0;
  // What the last search in a list looked for: F3 goes on with it in any
  // list, also after the list was closed and opened again.
  tui::FindMemory lastfind;
  // F4 / F5 across forms and vendors; clip.copied is the kind copied last.
  Clipboard clip;
  // The last command code, and the menu bar's memory of where it came from.
  int cmd = 0;
  int Lastmain = 0;
  int Lastsub = 0;
  bool menudown = false;
};

}  // namespace editor
