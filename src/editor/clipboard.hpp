#pragma once
// The editor's clipboard: F4 copies the whole content of a record form, F5
// pastes it into a form of the same kind. It lives for the whole run, across
// vendors, and holds one kind at a time in effect: `currentclip` names the
// kind copied last, and only that kind can be pasted.
//
// It holds the records themselves, one per kind; a form copies and pastes
// the members its carried rows are bound to (forms/record_form.hpp), so a
// text is cut to its record field and a number takes the record's type.
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"
#include "widgets/screen_codes.hpp"

namespace editor {

using widgets::CATEGORYSCR;
using widgets::FIDOSCR;
using widgets::PAYSCR;
using widgets::PRODUCTSCR;
using widgets::QTXSCR;
using widgets::SHIPPERSCR;
using widgets::VENDORSCR;

struct Clipboard {
  int currentclip = 0;  // screen code of the kind copied last; 0: empty
  catalogue::Products pdclip;
  catalogue::shippers shclip;
  catalogue::paymethods pmclip;
  catalogue::vendors vdclip;
};

// Only the kind copied last can be pasted, and only into a form of that kind.
bool can_paste(const Clipboard& clip, int screen);

}  // namespace editor
