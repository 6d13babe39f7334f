/*
 * Implements the scratch folders and the plain-copy reference the other benchmarks are held
 * against. ScratchDir creates a uniquely named folder under the temporary directory with mkdtemp
 * and removes it, with everything inside, when destroyed. BM_CopyFile writes its source file once,
 * untimed, then each iteration copies it whole in 64 KiB chunks.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"

namespace bench {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korv_bench_XXXXXX").string();
  // mkdtemp overwrites the XXXXXX in place, so it needs a writable, zero-terminated buffer rather
  // than the string's own storage.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) std::abort();
  path_ = buf.data();
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace bench

void BM_CopyFile(benchmark::State& state) {
  bench::ScratchDir dir;
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string source = dir.file("source.bin");
  std::string target = dir.file("target.bin");
  {
    std::string data(size, 'x');
    int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::abort();
    ::close(fd);
  }
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    int in = ::open(source.c_str(), O_RDONLY);
    int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (;;) {
      ssize_t n = ::read(in, buffer.data(), buffer.size());
      // A zero return (end of file) or an error ends the copy; a short write aborts the run.
      if (n <= 0) break;
      if (::write(out, buffer.data(), static_cast<std::size_t>(n)) != n) std::abort();
    }
    ::close(in);
    ::close(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_CopyFile)->Arg(20184472)->Arg(10485760)->Unit(benchmark::kMillisecond);
