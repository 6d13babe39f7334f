/*
 * Reads and writes QTXSEND.CTL as six text lines, from com port to DBF path. lines_of fixes the
 * order that both creation and saving use, and load reads the same positions.
 */
#include "control/qtxsend_ctl.hpp"

#include <vector>

#include "platform/dos_path.hpp"

namespace control {

namespace {

constexpr std::size_t kLines = 6;

std::vector<std::string> lines_of(const QtxSendCtl& v) {
  return {v.com_pt, v.baud, v.initl, v.rur, v.login, v.dbfiles};
}

std::string file_in(std::string_view dir) { return control_path(dir, kQtxSendCtlName); }

}  // namespace

QtxSendCtl qtxsend_defaults(std::string_view root, Writer writer) {
  QtxSendCtl v;
  v.com_pt = std::string(kDefaultComPort);
  v.baud = std::string(kDefaultBaud);
  v.initl = std::string(kDefaultInit);
  v.rur = std::string(kDefaultRurPhone);
  // The editor's default is a fixed constant; the installer's is the root after fixpath, then
  // DBFILES and the root's own separator.
  v.dbfiles = writer == Writer::Editor
                  ? std::string(kEditorDefaultDbfiles)
                  : platform::fixpath(root) + "DBFILES" + platform::separator_of(root);
  return v;
}

QtxSendCtl load_qtxsend_ctl(std::string_view dir, Writer writer) {
  const std::string file = file_in(dir);
  // An existing file is left as it is, so the writer-specific defaults reach only a newly created
  // file.
  create_if_missing(file, lines_of(qtxsend_defaults(dir, writer)), kQtxSendMode);
  std::vector<std::string> lines = read_control_lines(file, kLines);
  QtxSendCtl v;
  v.com_pt = line_or_empty(lines, 0);
  v.baud = line_or_empty(lines, 1);
  v.initl = line_or_empty(lines, 2);
  v.rur = line_or_empty(lines, 3);
  v.login = line_or_empty(lines, 4);
  v.dbfiles = line_or_empty(lines, 5);
  return v;
}

void save_qtxsend_ctl(std::string_view dir, const QtxSendCtl& values, Writer writer) {
  QtxSendCtl v = values;
  if (writer == Writer::Editor) v.dbfiles = platform::fixpath(v.dbfiles);
  save_lines(file_in(dir), lines_of(v), kQtxSendMode);
}

}  // namespace control
