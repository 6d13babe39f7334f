// links: korv_storage
// A journal beside a file, damaged anyhow, played back: the file (and the
// list the change replaced with it) is left as it was before the change or
// untouched, never a mix, the journal is gone, and nothing else in the
// folder is made or changed.
//
// The first byte chooses the journal: a real one (made by a change of
// bytes the input gives, then cut short or with a byte changed, as a kill
// or a bad sector leaves it), or the input's own bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/runtime_error.hpp"
#include "storage/record_file.hpp"
#include "storage/staged_change.hpp"

namespace {

namespace fs = std::filesystem;

struct Scratch {
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "korv_fuzz_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir;
};

const std::string& folder() {
  static const Scratch scratch;
  return scratch.dir;
}

void write(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string read(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> entries() {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder())) out.insert(e.path().filename().string());
  return out;
}

// The input a byte or a run of bytes at a time; zeros past its end.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  unsigned byte() { return at < size ? data[at++] : 0; }
  unsigned word() { return byte() | byte() << 8; }
  std::string bytes(std::size_t n) {
    std::string out;
    while (out.size() < n) out += static_cast<char>(byte());
    return out;
  }
  std::string rest() { return bytes(at < size ? size - at : 0); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in{data, size};
  for (const std::string& e : entries()) fs::remove(folder() + "/" + e);
  const std::string file = folder() + "/recs.dat";
  const std::string list = folder() + "/list.txt";
  const std::string journal = storage::journal_name(file);

  const bool real = (in.byte() & 1) != 0;
  const std::string old_file = in.bytes(in.byte() % 64);
  const std::string old_list = in.bytes(in.byte() % 32);
  write(file, old_file);
  write(list, old_list);
  std::string new_file = old_file, new_list = old_list, journal_bytes;
  if (real) {
    new_file = in.bytes(in.byte() % 64);
    const bool with_list = (in.byte() & 1) != 0;
    if (with_list) new_list = in.bytes(in.byte() % 32);
    const unsigned cut = in.word(), flip_at = in.word(), flip = in.byte();
    {
      storage::RecordFile f = storage::RecordFile::open(file, 1);
      storage::StagedChange change(f);
      change.plan(0, new_file);
      if (with_list) change.replace_companion(list, new_list);
      if (!change.begin(new_file.size())) return 0;  // nothing to change
      journal_bytes = read(journal);
      change.write(0, new_file);
      change.commit();
    }
    if (cut < journal_bytes.size()) journal_bytes.resize(cut);
    if (flip_at < journal_bytes.size()) journal_bytes[flip_at] = static_cast<char>(static_cast<unsigned char>(journal_bytes[flip_at]) ^ flip);
  } else {
    journal_bytes = in.rest();
  }
  write(journal, journal_bytes);
  const std::set<std::string> before = entries();

  try {
    storage::recover_journal(file, file);
  } catch (const platform::RuntimeError&) {
    std::abort();  // nothing here can fail to be read or written
  }
  const std::string now_file = read(file), now_list = read(list);
  const bool old_state = now_file == old_file && now_list == old_list;
  const bool untouched = now_file == new_file && now_list == new_list;
  if (real && !old_state && !untouched) std::abort();
  // Shorter than a journal's head and checksum: never played back.
  if (!real && journal_bytes.size() < 32 && !old_state) std::abort();
  std::set<std::string> after = entries();
  after.insert(storage::journal_name("recs.dat"));
  if (after != before || fs::exists(journal)) std::abort();
  return 0;
}
