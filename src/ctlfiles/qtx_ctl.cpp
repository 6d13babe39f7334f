#include "ctlfiles/qtx_ctl.hpp"

#include <vector>

#include "platform/dos_path.hpp"
#include "platform/runtime_error.hpp"

namespace ctlfiles {

namespace {

// Line n of the file is the member at index n-1, and load and save both go through this table, so
// reordering it moves values to other lines.
constexpr LineOrder<QtxCtl, 7> kLineOrder = {
    &QtxCtl::mer_id, &QtxCtl::xtrn_path, &QtxCtl::pay_to, &QtxCtl::dbf_path,
    &QtxCtl::sysop_in, &QtxCtl::reg_to, &QtxCtl::msg_path,
};

std::string file_in(std::string_view dir) { return control_path(dir, kQtxCtlName); }

}  // namespace

QtxCtl qtx_defaults(std::string_view root) {
  const std::string base = platform::fixpath(root);
  const char sep = platform::separator_of(root);
  QtxCtl v;
  v.mer_id = std::string(kDefaultMerchantId);
  v.xtrn_path = base + "QTX" + sep;
  v.dbf_path = base + "DBFILES" + sep;
  v.msg_path = std::string(kDefaultMsgPath);
  return v;
}

QtxCtl load_qtx_ctl(std::string_view dir) {
  const std::string file = file_in(dir);
  // The defaults are built with dir itself as the root, so a new file's paths point under the
  // directory that holds it.
  create_if_missing(file, lines_in_order(qtx_defaults(dir), kLineOrder));
  return read_in_order(file, kLineOrder);
}

void save_qtx_ctl(std::string_view dir, const QtxCtl& values, Writer writer) {
  QtxCtl v = values;
  if (writer == Writer::Editor) {
    v.xtrn_path = platform::fixpath(v.xtrn_path);
    v.dbf_path = platform::fixpath(v.dbf_path);
  }
  v.msg_path = platform::fixpath(v.msg_path);
  save_lines(file_in(dir), lines_in_order(v, kLineOrder));
}

std::string default_merchant_id(std::string_view korvdir) {
  try {
    std::vector<std::string> lines = read_control_lines(control_path(korvdir, "qtx.ctl"), 1);
    return line_or_empty(lines, 0);
  } catch (const platform::RuntimeError&) {
    return {};
  }
}

}  // namespace ctlfiles
