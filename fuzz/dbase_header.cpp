// links: korv_dbase
// Any bytes as a dBase III file: the header is either refused with a
// TableError or accepted as one that fits the file, with fields that fill
// the record exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dbase/dbf_format.hpp"
#include "dbase/table_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    dbase::Header h = dbase::decode_header(bytes, size, "FUZZ.DBF");
    if (h.data_end() > size || h.fields.empty()) std::abort();
    std::size_t end = 1;
    for (const dbase::Field& f : h.fields) {
      if (f.offset != end || f.width == 0) std::abort();
      end += f.width;
    }
    if (end != h.record_length) std::abort();
  } catch (const dbase::TableError&) {
  }
  return 0;
}
