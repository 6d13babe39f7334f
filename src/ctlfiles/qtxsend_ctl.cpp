/*
 * Loads and saves QTXSEND.CTL as six lines in kLineOrder's order. kQtxSendMode is passed both when
 * the file is created and when it is rewritten. The default DBF directory depends on the writer:
 * the editor gets a fixed path, and other writers get root plus DBFILES.
 */
#include "ctlfiles/qtxsend_ctl.hpp"

#include "platform/dos_path.hpp"

namespace ctlfiles {

namespace {

constexpr LineOrder<QtxSendCtl, 6> kLineOrder = {
    &QtxSendCtl::com_pt, &QtxSendCtl::baud,  &QtxSendCtl::initl,
    &QtxSendCtl::rur,    &QtxSendCtl::login, &QtxSendCtl::dbfiles,
};

std::string file_in(std::string_view dir) { return control_path(dir, kQtxSendCtlName); }

}  // namespace

QtxSendCtl qtxsend_defaults(std::string_view root, Writer writer) {
  QtxSendCtl v;
  v.com_pt = std::string(kDefaultComPort);
  v.baud = std::string(kDefaultBaud);
  v.initl = std::string(kDefaultInit);
  v.rur = std::string(kDefaultRurPhone);
  v.dbfiles = writer == Writer::Editor
                  ? std::string(kEditorDefaultDbfiles)
                  : platform::fixpath(root) + "DBFILES" + platform::separator_of(root);
  return v;
}

QtxSendCtl load_qtxsend_ctl(std::string_view dir, Writer writer) {
  const std::string file = file_in(dir);
  // The mode also applies at creation, so a file made here is owner-only from the start.
  create_if_missing(file, lines_in_order(qtxsend_defaults(dir, writer), kLineOrder), kQtxSendMode);
  return read_in_order(file, kLineOrder);
}

void save_qtxsend_ctl(std::string_view dir, const QtxSendCtl& values, Writer writer) {
  QtxSendCtl v = values;
  if (writer == Writer::Editor) v.dbfiles = platform::fixpath(v.dbfiles);
  save_lines(file_in(dir), lines_in_order(v, kLineOrder), kQtxSendMode);
}

}  // namespace ctlfiles
