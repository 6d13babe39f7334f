// The viewer on a large coloured message: read, convert, write to a sink
// that throws the bytes away. Compare with BM_CopyFile of the same size.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench_support.hpp"
#include "viewer/key_wait.hpp"
#include "viewer/output.hpp"
#include "viewer/telshow.hpp"

namespace {

class NullSink : public viewer::ByteSink {
 public:
  void write(const char* data, std::size_t size) override {
    benchmark::DoNotOptimize(data);
    written += size;
  }
  std::size_t written = 0;
};

// Text with a colour code every 20 bytes, as a busy ANSI screen has.
std::string coloured_text(std::size_t size) {
  static const char kCodes[] = "hrgybmcwn01234567-_";
  std::string text;
  text.reserve(size);
  std::size_t code = 0;
  while (text.size() < size) {
    text += '\x01';
    text += kCodes[code++ % (sizeof kCodes - 1)];
    text += "Shop at the shop\r\n";  // 18 bytes of plain text
  }
  text.resize(size);
  return text;
}

}  // namespace

static void BM_Telshow(benchmark::State& state) {
  bench::ScratchDir dir;
  const auto size = static_cast<std::size_t>(state.range(0));
  std::string path = dir.file("shop.msg");
  {
    std::string data = coloured_text(size);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) std::abort();
    ::close(fd);
  }
  for (auto _ : state) {
    NullSink sink;
    viewer::Output out(sink);
    viewer::NoKeyWait keys;
    if (viewer::telshow({path}, out, keys) != viewer::kShown) std::abort();
    benchmark::DoNotOptimize(sink.written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_Telshow)->Arg(10485760)->Unit(benchmark::kMillisecond);
