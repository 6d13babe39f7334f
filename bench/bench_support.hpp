#pragma once
// Shared pieces of the benchmarks: the physical reference (a plain copy of a
// file of N bytes) and scratch folders.
#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// A fresh empty folder under the system's temporary directory, removed when
// the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace bench

// Reads and writes a file of state.range(0) bytes: the reference the file
// operations are measured against. Register more sizes with
// BENCHMARK(BM_CopyFile)->Arg(n).
void BM_CopyFile(benchmark::State& state);
