// links: korv_qtxexp
// Any bytes as daily.txt appended to a fresh transaction table: the run
// either stores every transaction and leaves a table whose header counts
// exactly the records in it, or stops and leaves the table as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "dbase/dbf_format.hpp"
#include "qtxexp/export_stopped.hpp"
#include "qtxexp/process_to.hpp"
#include "qtxexp/transaction_table.hpp"

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One folder for the whole process, removed when it ends.
struct Scratch {
  std::string dir =
      (std::filesystem::temp_directory_path() / ("korv_fuzz_daily_" + std::to_string(::getpid()))).string();
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::string& scratch() {
  static const Scratch s;
  return s.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& dir = scratch();
  std::ofstream(dir + "/daily.txt", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::ofstream(dir + "/T.dbf", std::ios::binary) << qtxexp::template_bytes();

  std::ostringstream out;
  std::uint32_t records = 0;
  try {
    records = qtxexp::process_to(dir + "/T", dir + "/daily.txt", out).records;
  } catch (const qtxexp::ExportStopped&) {
    std::abort();  // a sound table and a readable daily.txt never stop the run
  }
  std::string table = read_all(dir + "/T.dbf");
  dbase::Header h = dbase::decode_header(table, table.size(), "T.DBF");
  if (h.record_count != records) std::abort();
  std::size_t expected = h.header_length + std::size_t{records} * h.record_length + 1;
  if (table.size() != expected) std::abort();
  return 0;
}
