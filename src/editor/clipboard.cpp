#include "editor/clipboard.hpp"

#include "catalogue/paymethod_record.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/shipper_record.hpp"
#include "platform/text.hpp"

namespace editor {

namespace {

using platform::cut;

// The clipboard keeps what the record would keep: each text cut to the
// most characters its record field holds.
using catalogue::kCatagoryMax, catalogue::kCmdlineMax, catalogue::kDescMax, catalogue::kDnldlineMax,
    catalogue::kNoteMax, catalogue::kUsermodsMax, catalogue::kMethodMax, catalogue::kPaymethodNameMax;
constexpr std::size_t kVendorName = 50, kMerchantId = 6, kToname = 35;

// The form's integer fields refuse values outside the record's 16 bits, so
// narrowing here never loses a value a sysop could enter.
std::int16_t int16(long v) { return static_cast<std::int16_t>(v); }

}  // namespace

void copy_fields(Clipboard& clip, const ProductFields& f) {
  ProductClip& c = clip.pdclip;
  c.desc = cut(f.desc, kDescMax);
  c.usermods = cut(f.usermods, kUsermodsMax);
  c.cmdline = cut(f.cmdline, kCmdlineMax);
  c.catagory = cut(f.catagory, kCatagoryMax);
  for (std::size_t i = 0; i < c.notes.size(); ++i) c.notes[i] = cut(f.notes[i], kNoteMax);
  c.dnldline = cut(f.dnldline, kDnldlineMax);
  c.weight = static_cast<float>(f.weight);
  c.tax = static_cast<float>(f.tax);
  c.price = static_cast<float>(f.price);
  c.maxperord = int16(f.maxperord);
  c.qty = int16(f.qty);
  clip.currentclip = PRODUCTSCR;
}

void copy_fields(Clipboard& clip, const ShipperFields& f) {
  ShipperClip& c = clip.shclip;
  c.method = cut(f.method, kMethodMax);
  c.weighta = static_cast<float>(f.weighta);
  c.pricea = static_cast<float>(f.pricea);
  c.weightb = static_cast<float>(f.weightb);
  c.priceb = static_cast<float>(f.priceb);
  clip.currentclip = SHIPPERSCR;
}

void copy_fields(Clipboard& clip, const PayFields& f) {
  PayClip& c = clip.pmclip;
  c.paymethod = cut(f.paymethod, kPaymethodNameMax);
  c.cardfmt = cardfmt_text(f.cardfmt);
  c.creditlimit = static_cast<float>(f.creditlimit);
  c.cardfee = static_cast<float>(f.cardfee);
  c.percentage = static_cast<float>(f.percentage);
  clip.currentclip = PAYSCR;
}

void copy_fields(Clipboard& clip, const VendorFields& f) {
  VendorClip& c = clip.vdclip;
  c.vendor_name = cut(f.vendorname, kVendorName);
  c.merchantID = cut(f.merchantID, kMerchantId);
  c.zone = int16(f.zone);
  c.net = int16(f.net);
  c.node = int16(f.node);
  c.point = int16(f.point);
  c.sendsysop = f.sendtosysop ? 1 : 0;
  c.toname = cut(f.toname, kToname);
  clip.currentclip = VENDORSCR;
}

void paste_fields(const Clipboard& clip, ProductFields& f) {
  const ProductClip& c = clip.pdclip;
  f.desc = c.desc;
  f.usermods = c.usermods;
  f.cmdline = c.cmdline;
  f.catagory = c.catagory;
  f.notes = c.notes;
  f.dnldline = c.dnldline;
  f.weight = c.weight;
  f.tax = c.tax;
  f.price = c.price;
  f.maxperord = c.maxperord;
  f.qty = c.qty;
}

void paste_fields(const Clipboard& clip, ShipperFields& f) {
  const ShipperClip& c = clip.shclip;
  f.method = c.method;
  f.weighta = c.weighta;
  f.pricea = c.pricea;
  f.weightb = c.weightb;
  f.priceb = c.priceb;
}

void paste_fields(const Clipboard& clip, PayFields& f) {
  const PayClip& c = clip.pmclip;
  f.paymethod = c.paymethod;
  // A type the radio group has no item for leaves the group as it is.
  if (int item = cardfmt_item(c.cardfmt)) f.cardfmt = item;
  f.creditlimit = c.creditlimit;
  f.cardfee = c.cardfee;
  f.percentage = c.percentage;
}

void paste_fields(const Clipboard& clip, VendorFields& f) {
  const VendorClip& c = clip.vdclip;
  f.vendorname = c.vendor_name;
  f.merchantID = c.merchantID;
  f.zone = c.zone;
  f.net = c.net;
  f.node = c.node;
  f.point = c.point;
  f.sendtosysop = c.sendsysop == 1;
  f.toname = c.toname;
}

bool can_paste(const Clipboard& clip, int screen) {
  return clip.currentclip != 0 && clip.currentclip == screen;
}

std::string cardfmt_text(int item) {
  switch (item) {
    case kCardQtx: return catalogue::cardfmt_text(catalogue::CardFormat::QTX);
    case kCardCc: return catalogue::cardfmt_text(catalogue::CardFormat::CC);
    default: return catalogue::cardfmt_text(catalogue::CardFormat::Other);
  }
}

int cardfmt_item(const std::string& text) {
  if (platform::equal_nocase(text, "QTX")) return kCardQtx;
  if (platform::equal_nocase(text, "CC")) return kCardCc;
  if (text.empty()) return kCardOther;
  return 0;
}

}  // namespace editor
