#pragma once
// The report as one web page a sysop can put on the BBS's web server: the
// table and a bar chart drawn in SVG, nothing fetched from elsewhere and no
// script, readable on a phone's narrow screen and in a text browser (which
// shows the table). It holds the totals only: no finding, no record.
#include <string>

#include "sales/report.hpp"

namespace sales {

// `made`: when the page was made, as the page says it.
std::string html_report(const Report& report, const std::string& made);

// Text made safe inside an element or a quoted attribute.
std::string html_escaped(const std::string& text);

}  // namespace sales
