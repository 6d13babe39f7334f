#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/output.hpp"

namespace {

class CountingSink : public viewer::ByteSink {
 public:
  void write(const char* data, std::size_t size) override { blocks.emplace_back(data, size); }
  std::string all() const {
    std::string s;
    for (const auto& b : blocks) s += b;
    return s;
  }
  std::vector<std::string> blocks;
};

TEST(Output, CollectsBytesIntoWholeBlocks) {
  CountingSink sink;
  viewer::Output out(sink, 8);
  out.write("abc");
  out.put('d');
  EXPECT_TRUE(sink.blocks.empty()) << "nothing leaves before a block is full";
  out.write("efghij");  // does not fit: the first block goes out whole
  out.put('k');
  out.flush();
  out.flush();  // a second flush sends nothing more
  EXPECT_EQ(sink.blocks, (std::vector<std::string>{"abcd", "efghijk"}));
}

TEST(Output, LargePiecesBypassTheBlockInOrder) {
  CountingSink sink;
  viewer::Output out(sink, 8);
  out.write("ab");
  out.write("0123456789");
  out.write("cd");
  for (char c : std::string("efghijklmn")) out.put(c);
  out.flush();
  EXPECT_EQ(sink.all(), "ab0123456789cdefghijklmn");
  EXPECT_EQ(sink.blocks.front(), "ab");
  EXPECT_EQ(sink.blocks[1], "0123456789");
}

// Standard output into a pipe takes several blocks before the writer waits
// for the reader.
TEST(FdSink, WidensAPipeToSeveralBlocks) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  viewer::FdSink sink(ends[1], "pipe");
  EXPECT_GE(::fcntl(ends[1], F_GETPIPE_SZ), static_cast<int>(4 * viewer::Output::kBlockSize));
  sink.write("x", 1);
  char got = 0;
  EXPECT_EQ(::read(ends[0], &got, 1), 1);
  EXPECT_EQ(got, 'x');
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
