// One product-file operation of the editor as a program of its own, so that
// bench/programs.sh can time it with hyperfine beside cp of the same file:
//   korv_catalogue_op sort FILE            Sort Products
//   korv_catalogue_op rename FILE OLD NEW  Save of a category rename, after Yes
//   korv_catalogue_op delete FILE NAME     Delete of a category, after Yes
#include <cstdio>
#include <string>

#include "catalogue/product_file.hpp"
#include "platform/run_program.hpp"

namespace {

int usage() {
  std::fputs("usage: korv_catalogue_op sort FILE | rename FILE OLD NEW | delete FILE NAME\n", stderr);
  return 2;
}

int run(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string op = argv[1];
  const std::string file = argv[2];
  if (op == "sort" && argc == 3) {
    catalogue::SortProduct(file);
    return 0;
  }
  if (op == "rename" && argc == 5) {
    storage::RecordFile products = catalogue::open_products(file);
    catalogue::carry_category_rename(products, argv[3], argv[4]);
    products.close();
    return 0;
  }
  if (op == "delete" && argc == 4) {
    storage::RecordFile products = catalogue::open_products(file);
    catalogue::delete_category_products(products, argv[3]);
    products.close();
    return 0;
  }
  return usage();
}

}  // namespace

int main(int argc, char** argv) { return platform::run_program(argc, argv, run); }
