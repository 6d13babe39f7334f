// The web page korvsales writes, as a real browser shows it: headless
// Chromium loads it from its file, and the test reads the rendered page (the
// rows, the total, a bar for each row in proportion) and looks at
// screenshots of a phone's width and a desktop's.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "png_image.hpp"
#include "sales_root.hpp"
#include "support/programs.hpp"

namespace {

// Three days at 100.00, 50.00 and 25.00 (a vendor name that needs escaping
// among them), and a table at hand with a finding, which the page must not
// tell.
void fill(const testsupport::TempDir& root) {
  // The table CR1 at hand has two records with the same TRANS_ID T1, 20.00 + 5.00 = 25.00 on the
  // 27th; the report shows this as a finding with exit status 1.
  salestest::make_root(root);
  root.write("sales.csv",
             "table,run,merchant_id,transactions,total\r\n"
             "CP1XXXXX.dbf,2024-12-25 23:45:00,BK001,3,100.00\r\n"
             "CQ1XXXXX.dbf,2024-12-26 23:45:00,<b>&,1,50.00\r\n");
  salestest::write_table(root, {"CR1XXXXX.dbf", {2024, 12, 27, 23, 45, 0, 0},
                                {{"BK001", "T1", "20241227", "20.00"}, {"BK001", "T1", "20241227", "5.00"}}});
}

// One row of the rendered table: the texts of its four cells, in column order.
struct Row {
  std::string label, transactions, total, average;
};

// The text of an element's content with its tags taken out.
std::string text_of(std::string_view html) {
  std::string out;
  bool in_tag = false;
  for (char c : html) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false;
    else if (!in_tag) out += c;
  }
  return out;
}

// The rows of the part of `dom` between `open` and `close` ("<tbody>").
std::vector<Row> rows_in(const std::string& dom, const std::string& open, const std::string& close) {
  std::vector<Row> rows;
  // Both markers are searched from the start of the DOM, so only the first such section is read.
  const std::size_t begin = dom.find(open), end = dom.find(close);
  if (begin == std::string::npos || end == std::string::npos) return rows;
  const std::string part = dom.substr(begin, end - begin);
  // Each "<tr" starts a row, and the row runs up to its "</tr>".
  for (std::size_t tr = part.find("<tr"); tr != std::string::npos; tr = part.find("<tr", tr + 1)) {
    const std::string row = part.substr(tr, part.find("</tr>", tr) - tr);
    std::vector<std::string> cells;
    // Starting the search at 1 skips the row's own "<tr". "<t" matches both <td> and <th>. Jumping
    // c to the cell's "</t" keeps any tag nested in the cell from being taken as a cell of its
    // own.
    for (std::size_t c = row.find("<t", 1); c != std::string::npos; c = row.find("<t", c + 1)) {
      const std::size_t stop = row.find("</t", c);
      cells.push_back(text_of(row.substr(c, stop - c)));
      c = stop;
    }
    // Rows that do not have exactly four cells are left out.
    if (cells.size() == 4) rows.push_back({cells[0], cells[1], cells[2], cells[3]});
  }
  return rows;
}

// The value of attribute `name` of each <rect class="bar"> element.
std::vector<double> bar_attribute(const std::string& dom, const std::string& name) {
  std::vector<double> values;
  for (std::size_t at = dom.find("<rect"); at != std::string::npos; at = dom.find("<rect", at + 1)) {
    const std::string tag = dom.substr(at, dom.find('>', at) - at);
    if (tag.find("class=\"bar\"") == std::string::npos) continue;
    // The leading space keeps "x" from matching inside another attribute such as rx. The value
    // starts name.size() + 3 characters on, past the space, '=' and '"'. For example, ` height="`
    // is 1 + 6 + 2 = 9 characters.
    const std::size_t v = tag.find(" " + name + "=\"");
    // A bar without the attribute gives -1. stod reads the number and stops at the closing quote.
    values.push_back(v == std::string::npos ? -1 : std::stod(tag.substr(v + name.size() + 3)));
  }
  return values;
}

struct Browser {
  std::string program;
  testsupport::TempDir profile;  // a new, empty profile (and home) for each run

  testsupport::ProcessResult run(const std::vector<std::string>& extra, const std::string& page) const {
    testsupport::ProcessOptions o;
    o.args = {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
              "--disable-background-networking", "--disable-component-update", "--disable-sync",
              "--user-data-dir=" + profile.file("profile")};
    o.args.insert(o.args.end(), extra.begin(), extra.end());
    o.args.push_back("file://" + page);
    // HOME points into the temporary directory, so the browser writes nothing into the real home.
    o.env = {{"HOME", profile.path()}};
    o.timeout_ms = 120000;
    return testsupport::run_process(program, o);
  }
};

// Takes the first of the two usual names found on PATH. If neither is found it returns nothing,
// and the browser test is skipped.
std::optional<std::string> chromium() {
  for (const char* name : {"chromium", "chromium-browser"})
    if (auto path = testsupport::find_on_path(name)) return path;
  return std::nullopt;
}

TEST(SalesPage, OnePageWithNothingFetchedAndTotalsOnly) {
  testsupport::TempDir root;
  fill(root);
  const auto r = salestest::korvsales(root, {"--html", root.file("out/sales.html"), "--by", "vendor"});
  EXPECT_EQ(r.exit_code, 3) << "no folder out/ yet: " << r.err;
  EXPECT_NE(r.err.find("korvsales: the page " + root.file("out/sales.html") + " cannot be written"), std::string::npos)
      << r.err;
  // The second page is written straight into the root, which exists. The run still ends with
  // status 1 because of the finding, and the page is written anyway.
  const auto made = salestest::korvsales(root, {"--html", root.file("sales.html"), "--by", "vendor"});
  ASSERT_EQ(made.exit_code, 1) << made.err;  // the doubled TRANS_ID
  const std::string page = root.read("sales.html");
  struct stat st {};
  ASSERT_EQ(::stat(root.file("sales.html").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "for the web server";
  // None of these markers may appear, so the page loads nothing beyond its own file.
  for (const char* fetch : {"<script", "src=", "href=", "@import", "url(", "<link", "<img", "<iframe"})
    EXPECT_EQ(page.find(fetch), std::string::npos) << fetch;
  EXPECT_NE(page.find("&lt;b&gt;&amp;"), std::string::npos);
  EXPECT_EQ(page.find("<b>&"), std::string::npos);
  // The finding's details (the transaction ID, the word record, the field name) must not reach the
  // page.
  for (const char* secret : {"T1", "record", "TRANS_ID", "Caller"}) EXPECT_EQ(page.find(secret), std::string::npos) << secret;
}

TEST(SalesPage, ABrowserShowsTheRowsTheTotalAndABarForEachInProportion) {
  const std::optional<std::string> program = chromium();
  if (!program)
    GTEST_SKIP() << "no chromium on PATH: the page is checked in a real browser, headless Chromium "
                    "(Debian package chromium; scripts/setup.sh --test installs it)";
  testsupport::TempDir root;
  fill(root);
  const auto made = salestest::korvsales(root, {"--html", root.file("sales.html"), "--csv"});
  ASSERT_EQ(made.exit_code, 1) << made.err;
  // The averages are 100.00 / 3 = 33.33, 25.00 / 2 = 12.50, and 175.00 / 6 = 29.166…, which rounds
  // to 29.17.
  ASSERT_EQ(made.out,
            "day,transactions,total,average\r\n2024-12-25,3,100.00,33.33\r\n2024-12-26,1,50.00,50.00\r\n"
            "2024-12-27,2,25.00,12.50\r\nTotal,6,175.00,29.17\r\n");

  Browser browser{*program, {}};
  // --dump-dom prints the DOM after rendering, so the rows are checked as the browser built them.
  const auto dom = browser.run({"--dump-dom"}, root.file("sales.html"));
  ASSERT_EQ(dom.exit_code, 0) << dom.err;
  const std::vector<Row> rows = rows_in(dom.out, "<tbody>", "</tbody>");
  ASSERT_EQ(rows.size(), 3u) << dom.out;
  const std::vector<std::vector<std::string>> want = {
      {"2024-12-25", "3", "100.00", "33.33"}, {"2024-12-26", "1", "50.00", "50.00"}, {"2024-12-27", "2", "25.00", "12.50"}};
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ((std::vector<std::string>{rows[i].label, rows[i].transactions, rows[i].total, rows[i].average}), want[i]);
  // The footer's average is not compared; only the label, the count and the total are.
  const std::vector<Row> total = rows_in(dom.out, "<tfoot>", "</tfoot>");
  ASSERT_EQ(total.size(), 1u) << dom.out;
  EXPECT_EQ((std::vector<std::string>{total[0].label, total[0].transactions, total[0].total}),
            (std::vector<std::string>{"Total", "6", "175.00"}));
  const std::vector<double> heights = bar_attribute(dom.out, "height");
  ASSERT_EQ(heights.size(), 3u) << dom.out;
  const double totals[] = {100, 50, 25};
  // The bars must be in the same ratio as the totals: 50 / 100 = 0.5 and 25 / 100 = 0.25 of the
  // first bar's height, within 0.001.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(heights[i] / heights[0], totals[i] / totals[0], 0.001) << i;
  const std::vector<double> xs = bar_attribute(dom.out, "x");
  EXPECT_TRUE(xs[0] < xs[1] && xs[1] < xs[2]) << "the bars in the rows' order";

  // Two window sizes: a phone's 390 × 844 and a desktop's 1280 × 900.
  for (const auto& [width, height] : {std::pair{390, 844}, std::pair{1280, 900}}) {
    const std::string shot = root.file("shot-" + std::to_string(width) + ".png");
    const auto taken = browser.run({"--screenshot=" + shot, "--window-size=" + std::to_string(width) + "," +
                                                                std::to_string(height), "--hide-scrollbars"},
                                   root.file("sales.html"));
    ASSERT_EQ(taken.exit_code, 0) << taken.err;
    // root.read takes a path relative to the root, so the root's path and the slash after it are
    // cut off the front.
    const std::optional<salestest::Image> image = salestest::decode_png(root.read(shot.substr(root.path().size() + 1)));
    ASSERT_TRUE(image.has_value()) << width;
    EXPECT_EQ(image->width, width);
    // Not blank: text and bars on the background, in more than one colour.
    const std::uint32_t background = image->pixels.front();
    std::size_t drawn = 0;
    std::set<std::uint32_t> colours;
    for (std::uint32_t p : image->pixels) {
      drawn += p != background;
      colours.insert(p);
    }
    // More than one pixel in 50 must differ from the background.
    EXPECT_GT(drawn, image->pixels.size() / 50) << width;
    EXPECT_GT(colours.size(), 10u) << width;
    // The bars' blue is there, left of the page's right edge.
    std::size_t blue = 0;
    // Counts pixels that exactly match the bars' colour value, in the decoder's 0xRRGGBB form.
    for (std::uint32_t p : image->pixels) blue += p == 0x2f6db5;
    EXPECT_GT(blue, 500u) << width;
  }
}

}  // namespace
