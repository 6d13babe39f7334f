// The product file operations on large catalogues, to hold against the plain
// copy of a file of the same size (BM_CopyFile/20184472 = 32767 x 616 bytes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "bench_support.hpp"
#include "catalogue/product_file.hpp"

namespace {

// A catalogue of `count` products with shuffled categories and descriptions.
std::string catalogue_bytes(std::size_t count) {
  std::mt19937 random(20184472);
  std::string bytes;
  bytes.reserve(count * catalogue::kProductSize);
  for (std::size_t i = 0; i < count; ++i) {
    catalogue::Products p = catalogue::new_product(static_cast<std::int16_t>(i + 1));
    p.catagory = "Category " + std::to_string(random() % 200);
    p.desc = "Product " + std::to_string(random());
    bytes += p.encode();
  }
  return bytes;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_SortProducts(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  const std::string shuffled = catalogue_bytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    write_file(name, shuffled);
    state.ResumeTiming();
    catalogue::SortProduct(name);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(shuffled.size()));
}
BENCHMARK(BM_SortProducts)->Arg(32767)->Arg(1000)->Unit(benchmark::kMillisecond);

// Insert at 0 and delete at 0 alternate, so the catalogue keeps its size; each
// benchmark times only its own half. The insert fills the file up to the
// 32767 records it can hold.
void BM_InsertProduct(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  write_file(name, catalogue_bytes(static_cast<std::size_t>(state.range(0)) - 1));
  storage::RecordFile file = catalogue::open_products(name);
  for (auto _ : state) {
    catalogue::Insert_Product(file, 0);
    state.PauseTiming();
    catalogue::Delete_Product(file, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InsertProduct)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_DeleteProduct(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  write_file(name, catalogue_bytes(static_cast<std::size_t>(state.range(0))));
  storage::RecordFile file = catalogue::open_products(name);
  for (auto _ : state) {
    catalogue::Delete_Product(file, 0);
    state.PauseTiming();
    catalogue::Insert_Product(file, 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DeleteProduct)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_RenumProducts(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  write_file(name, catalogue_bytes(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) catalogue::renum_prod(name);
}
BENCHMARK(BM_RenumProducts)->Arg(32767)->Unit(benchmark::kMillisecond);

// Every item number off by one, as after an insert at the top: renumbering
// rewrites every record.
void BM_RenumShiftedProducts(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  std::string shifted = catalogue_bytes(static_cast<std::size_t>(state.range(0)));
  for (std::size_t at = 610; at < shifted.size(); at += catalogue::kProductSize) shifted[at] ^= 1;
  for (auto _ : state) {
    state.PauseTiming();
    write_file(name, shifted);
    state.ResumeTiming();
    catalogue::renum_prod(name);
  }
}
BENCHMARK(BM_RenumShiftedProducts)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_CatInProd(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  write_file(name, catalogue_bytes(static_cast<std::size_t>(state.range(0))));
  storage::RecordFile file = catalogue::open_products(name);
  for (auto _ : state) benchmark::DoNotOptimize(catalogue::cat_in_prod(file, "No such category"));
}
BENCHMARK(BM_CatInProd)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A catalogue whose products are in category "Carried" by a coin toss, so
// about half of them (scattered over the whole file) follow a rename or go
// with a delete.
std::string half_carried_bytes(std::size_t count) {
  std::string bytes = catalogue_bytes(count);
  std::mt19937 coin(616);
  for (std::size_t at = 0; at < bytes.size(); at += catalogue::kProductSize) {
    if (coin() % 2 == 0) continue;
    catalogue::Products p = catalogue::Products::decode(bytes.substr(at, catalogue::kProductSize));
    p.catagory = "Carried";
    bytes.replace(at, catalogue::kProductSize, p.encode());
  }
  return bytes;
}

// The category screens' carry: Save after a rename, Delete after Yes.
template <std::size_t (*Carry)(storage::RecordFile&)>
void run_carry(benchmark::State& state) {
  bench::ScratchDir dir;
  const std::string name = dir.file("koraven.cat");
  const std::string bytes = half_carried_bytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    write_file(name, bytes);
    state.ResumeTiming();
    storage::RecordFile file = catalogue::open_products(name);
    benchmark::DoNotOptimize(Carry(file));
    file.close();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

std::size_t rename_carried(storage::RecordFile& f) { return catalogue::carry_category_rename(f, "CARRIED", "Renamed"); }
std::size_t delete_carried(storage::RecordFile& f) { return catalogue::delete_category_products(f, "carried"); }

void BM_RenameCategory(benchmark::State& state) { run_carry<rename_carried>(state); }
void BM_DeleteCategory(benchmark::State& state) { run_carry<delete_carried>(state); }
BENCHMARK(BM_RenameCategory)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteCategory)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
