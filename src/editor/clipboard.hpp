#pragma once
// The editor's clipboard: F4 copies the whole content of a record form, F5
// pastes it into a form of the same kind. It lives for the whole run, across
// vendors, and holds one kind at a time in effect: `copied` is the record
// copied to last, and only that kind can be pasted.
//
// It holds the records themselves, one per kind; a form copies and pastes
// the members its carried rows are bound to (forms/record_form.hpp), so a
// text is cut to its record field and a number takes the record's type.
#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "catalogue/vendor_record.hpp"

namespace editor {

struct Clipboard {
  const void* copied = nullptr;  // the record below copied to last; nullptr: empty
  catalogue::Products pdclip;
  catalogue::shippers shclip;
  catalogue::paymethods pmclip;
  catalogue::vendors vdclip;
};

// Only the kind copied last can be pasted, and only into a form of that
// kind: one whose clipboard record is `slot`.
bool can_paste(const Clipboard& clip, const void* slot);

}  // namespace editor
