#pragma once
// A fortnight of sales for the demo data root, so that korvsales shows a
// real report there: the days up to yesterday, each exported at 23:45 into
// a table of its own with the ledger's lines for it, the last three tables
// still in the DBF folder (the upload has not sent them yet).
#include <string>
#include <string_view>

namespace sales {

// `korvdir`: the demo root (its qtx.ctl names the DBF folder, its vendor
// file the merchant IDs); `qtx_template`: the bytes of qtxtem.dbf.
void make_demo_sales(const std::string& korvdir, std::string_view qtx_template);

}  // namespace sales
