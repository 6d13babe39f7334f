#pragma once
// The category list koraven.cgy: one name per line, CR LF after each, in the
// order the sysop made them. The store program reads the same file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "storage/rollback_journal.hpp"

namespace catalogue {

inline constexpr std::string_view kCategoryFileName = "koraven.cgy";

// A name read from the file keeps at most this many characters.
inline constexpr std::size_t kCategoryLineLimit = 36;
// The category screens let the list grow to this many names.
inline constexpr std::size_t kCategoryCapacity = 100;

// Every name in the file (a Ctrl-Z ends it; an empty line in the middle is an
// empty name; a final CR LF adds none). Nothing is left unread, so a list
// longer than the screens' capacity is never cut by the next catsave.
std::vector<std::string> read_categories(std::string_view catfile);

// Writes the list anew: each name followed by CR LF. The old file is replaced
// atomically and keeps its permissions.
void catsave(std::string_view catfile, const std::vector<std::string>& catagories);

// The same new file as catsave's, for a change to the product file that
// saves the list with it (the category carry): both change as one.
storage::Companion catsave_with_products(std::string_view catfile, const std::vector<std::string>& catagories);

// True when `name` is empty or equals a listed name in upper case.
bool valid_cat(const std::vector<std::string>& catagories, std::string_view name);

}  // namespace catalogue
