#include "catalogue/record_moves.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace catalogue {

void insert_record(platform::RecordFile& file, std::size_t position, const std::string& record) {
  const std::size_t count = file.count();
  // Moving from the end backwards never overwrites a record before it moved.
  std::size_t end = count;
  while (end > position) {
    std::size_t first = end - std::min(kChunkRecords, end - position);
    std::string chunk = file.read_range(first, end - first);
    file.write_range(first + 1, chunk);
    end = first;
  }
  file.write(position, record);
  file.flush();
}

void delete_record(platform::RecordFile& file, std::size_t position) {
  const std::size_t count = file.count();
  // A position past the end names no record: cutting the file there would
  // take the last record with it.
  if (position >= count) return;
  for (std::size_t first = position + 1; first < count;) {
    std::size_t n = std::min(kChunkRecords, count - first);
    std::string chunk = file.read_range(first, n);
    file.write_range(first - 1, chunk);
    first += n;
  }
  file.truncate(count - 1);
  file.flush();
}

void scan_records(const platform::RecordFile& file,
                  const std::function<void(std::string_view record, std::size_t position)>& visit) {
  const std::size_t size = file.record_size();
  const std::size_t count = file.count();
  for (std::size_t first = 0; first < count;) {
    std::size_t n = std::min(kChunkRecords, count - first);
    const std::string chunk = file.read_range(first, n);
    for (std::size_t i = 0; i < n; ++i)
      visit(std::string_view(chunk).substr(i * size, size), first + i);
    first += n;
  }
}

void rewrite_records(platform::RecordFile& file,
                     const std::function<void(std::string& record, std::size_t position)>& change) {
  const std::size_t size = file.record_size();
  const std::size_t count = file.count();
  std::string record;
  for (std::size_t first = 0; first < count;) {
    std::size_t n = std::min(kChunkRecords, count - first);
    std::string chunk = file.read_range(first, n);
    for (std::size_t i = 0; i < n; ++i) {
      record.assign(chunk, i * size, size);
      change(record, first + i);
      chunk.replace(i * size, size, record);
    }
    file.write_range(first, chunk);
    first += n;
  }
  file.flush();
}

std::string stable_sorted(std::string_view records, std::size_t record_size,
                          const std::function<std::string(std::string_view record)>& key) {
  const std::size_t count = records.size() / record_size;
  std::vector<std::string> keys(count);
  for (std::size_t i = 0; i < count; ++i) keys[i] = key(records.substr(i * record_size, record_size));
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // std::string compares through char_traits<char>, which orders as unsigned
  // char, and a prefix sorts first.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::string sorted;
  sorted.reserve(count * record_size);
  for (std::size_t i : order) sorted.append(records.substr(i * record_size, record_size));
  return sorted;
}

}  // namespace catalogue
