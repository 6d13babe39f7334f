#pragma once
// The editor's clipboard: F4 copies the whole content of a record form, F5
// pastes it into a form of the same kind. It lives for the whole run, across
// vendors, and holds one kind at a time in effect: `currentclip` names the
// kind copied last, and only that kind can be pasted.
//
// The forms hand their fields over as plain values ("as they stand on the
// screen"); the clipboard keeps them as the record fields they would be
// stored in, so texts are cut to their record field and numbers take the
// record's types.
#include <array>
#include <cstdint>
#include <string>

#include "controls/screen_codes.hpp"

namespace editor {

using controls::CATEGORYSCR;
using controls::FIDOSCR;
using controls::PAYSCR;
using controls::PRODUCTSCR;
using controls::QTXSCR;
using controls::SHIPPERSCR;
using controls::VENDORSCR;

// ---- The fields of each form kind, as the form's controls hold them. ----

struct ProductFields {
  std::string desc, usermods, cmdline, catagory;
  std::array<std::string, 5> notes;  // notes1 to notes5
  std::string dnldline;
  double weight = 0, tax = 0, price = 0;  // fixed-point fields
  long maxperord = 0, qty = 0;            // integer fields (qty is not shown but travels)
};

struct ShipperFields {
  std::string method;
  double weighta = 0, pricea = 0, weightb = 0, priceb = 0;
};

// The payment type radio group's items.
inline constexpr int kCardQtx = 1, kCardCc = 2, kCardOther = 3;

struct PayFields {
  std::string paymethod;
  int cardfmt = kCardOther;  // the selected item of the radio group, 1 to 3
  double creditlimit = 0, cardfee = 0, percentage = 0;
};

struct VendorFields {
  std::string vendorname, merchantID;
  long zone = 0, net = 0, node = 0, point = 0;
  bool sendtosysop = false;
  std::string toname;
};

// ---- The clipboard records: the carried fields of each record type. ----

struct ProductClip {  // Products
  std::string desc, usermods, catagory;
  std::array<std::string, 5> notes;
  std::string dnldline, cmdline;
  float price = 0, weight = 0, tax = 0;
  std::int16_t qty = 0, maxperord = 0;
};

struct ShipperClip {  // shippers
  std::string method;
  float pricea = 0, priceb = 0, weighta = 0, weightb = 0;
};

struct PayClip {  // paymethods
  std::string paymethod, cardfmt;
  float creditlimit = 0, cardfee = 0, percentage = 0;
};

struct VendorClip {  // vendors
  std::string vendor_name, merchantID;
  std::int16_t zone = 0, net = 0, node = 0, point = 0, sendsysop = 0;
  std::string toname;
};

struct Clipboard {
  int currentclip = 0;  // screen code of the kind copied last; 0: empty
  ProductClip pdclip;
  ShipperClip shclip;
  PayClip pmclip;
  VendorClip vdclip;
};

// Copy: the form's fields into the record of that kind; `currentclip`
// becomes the kind's screen code.
void copy_fields(Clipboard& clip, const ProductFields& form);
void copy_fields(Clipboard& clip, const ShipperFields& form);
void copy_fields(Clipboard& clip, const PayFields& form);
void copy_fields(Clipboard& clip, const VendorFields& form);

// Paste: the record of that kind into the form's fields. Callers check
// `currentclip` first (can_paste).
void paste_fields(const Clipboard& clip, ProductFields& form);
void paste_fields(const Clipboard& clip, ShipperFields& form);
void paste_fields(const Clipboard& clip, PayFields& form);
void paste_fields(const Clipboard& clip, VendorFields& form);

// Only the kind copied last can be pasted, and only into a form of that kind.
bool can_paste(const Clipboard& clip, int screen);

// The payment type as stored, for a radio item; and the item for a stored
// text (compared without regard to case), 0 when it names none.
std::string cardfmt_text(int item);
int cardfmt_item(const std::string& text);

}  // namespace editor
