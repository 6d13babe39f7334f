/*
 * Reads, writes and checks the category list through the platform text-file layer. catsave writes
 * the file itself, while catsave_with_products hands the same CR LF-joined text to a product-file
 * change as its companion.
 */
#include "catalogue/category_list.hpp"

#include "platform/text.hpp"
#include "platform/text_file.hpp"

namespace catalogue {

std::vector<std::string> read_categories(std::string_view catfile) {
  return platform::read_text_lines(catfile, kCategoryLineLimit);
}

void catsave(std::string_view catfile, const std::vector<std::string>& catagories) {
  platform::write_text_lines(catfile, catagories);
}

storage::Companion catsave_with_products(std::string_view catfile, const std::vector<std::string>& catagories) {
  // Nothing is written here; the companion carries the path and the whole new text.
  return storage::Companion{std::string(catfile), platform::join_crlf(catagories)};
}

bool valid_cat(const std::vector<std::string>& catagories, std::string_view name) {
  if (name.empty()) return true;
  for (const std::string& c : catagories)
    if (platform::equal_nocase(c, name)) return true;
  return false;
}

}  // namespace catalogue
