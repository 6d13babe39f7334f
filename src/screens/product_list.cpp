/*
 * Builds the product list's lines and search texts from the raw records, then runs the shared
 * record-list loop over the open product file. Enter opens the product form and Ins calls
 * Insert_Product. The file stays open for the whole loop and is closed once the sysop leaves the
 * list.
 */
#include "screens/product_list.hpp"

#include <array>
#include <charconv>
#include <utility>

#include "catalogue/product_file.hpp"
#include "catalogue/product_record.hpp"
#include "catalogue/record_fields.hpp"
#include "catalogue/record_moves.hpp"
#include "screens/product_form.hpp"

namespace screens {

namespace {

constexpr std::size_t kDescColumns = 62;
constexpr std::size_t kPriceColumns = 8;

}  // namespace

std::string product_pick_line(std::string_view desc, float price) {
  std::string line(desc.substr(0, kDescColumns));
  line.resize(kDescColumns, ' ');
  // Wide enough for any single, so the text is never cut by the buffer.
  char number[64];
  // to_chars writes fixed notation with two decimals, so 12.5 becomes "12.50". On an error the
  // text is empty and the price column is all blanks.
  const auto [end, ec] = std::to_chars(number, number + sizeof number, static_cast<double>(price),
                                       std::chars_format::fixed, 2);
  std::string_view text(number, ec == std::errc{} ? static_cast<std::size_t>(end - number) : 0);
  // The number is cut to 8 characters before the padding, so kPriceColumns minus text.size() never
  // goes below zero. 1234567.89 keeps "1234567.", and 12.50 gets three leading blanks.
  text = text.substr(0, kPriceColumns);
  line.append(kPriceColumns - text.size(), ' ');
  line.append(text);
  return line;
}

ProductListTexts product_list_texts(const storage::RecordFile& prodfile) {
  namespace P = catalogue::product_field;
  static constexpr std::array kSearched = {P::notes1, P::notes2, P::notes3, P::notes4, P::notes5, P::usermods};
  ProductListTexts texts;
  texts.lines.reserve(prodfile.count());
  texts.more.reserve(prodfile.count());
  catalogue::scan_records(prodfile, [&](std::string_view record, std::size_t) {
    // Only the fields the line shows and the search reads are decoded.
    texts.lines.push_back(product_pick_line(catalogue::get_text(record, P::desc.offset, P::desc.size),
                                            catalogue::get_single(record, P::price.offset)));
    std::string& more = texts.more.emplace_back();
    for (const auto& field : kSearched) {
      more += catalogue::get_text(record, field.offset, field.size);
      more += '\0';
    }
  });
  return texts;
}

int PickProduct(editor::EditorState& st, tui::Ui& ui, const storage::RecordFile& prodfile) {
  ProductListTexts texts = product_list_texts(prodfile);
  // The lines are moved into the picker rather than copied. texts.more goes in beside them for the
  // Ctrl+E search.
  return pick_record(st, ui, editor::kProductList, std::move(texts.lines), st.lastprodpick, {}, texts.more);
}

void edit_products(editor::EditorState& st, tui::Ui& ui) {
  storage::RecordFile prodfile = catalogue::open_products(st.files.prodfile);
  edit_record_list(st, st.lastprodpick,
                   {[&] { return PickProduct(st, ui, prodfile); },
                    [&](int position) { edit_record(kProductScreen, st, ui, prodfile, position); },
                    [&](int position) {
                      catalogue::Insert_Product(prodfile, static_cast<std::size_t>(position));
                      st.prodchanged = true;
                    }});
  prodfile.close();
}

}  // namespace screens
