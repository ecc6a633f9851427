/*
 * Checks the stream layer, which reads lines or whole files from disk and from data registered in
 * memory under incbin:: names, and writes lines to disk. One table of line cases runs through both
 * sources, so they must split text alike. Later tests cover failed opens, special files and host
 * names. Registered files stay in a process-wide table, so tests use names of their own.
 */
#include "platform/stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "io_test_util.h"
#include "platform/audio.h"
#include "platform/b3d.h"
#include "platform/draw2d.h"
#include "platform/embedded.h"

namespace {

using iotest::Bytes;
using Lines = std::vector<std::string>;

Bytes bytesOf(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// The text is a std::string so that it can hold a zero byte.
struct LineCase {
  std::string text;
  Lines lines;
};

// A newline or a zero byte ends a line, and carriage returns are dropped wherever they stand. A
// last line without a newline still counts, but a final newline adds no empty line. Bytes above
// 127 pass unchanged. The length 4 keeps the zero byte from ending the literal.
const LineCase kLineCases[] = {
    {"12\r\n0.5\r\n", {"12", "0.5"}},
    {"12\n0.5\n", {"12", "0.5"}},
    {"12\n0.5", {"12", "0.5"}},
    {std::string("a\0b\n", 4), {"a", "b"}},
    {"", {}},
    {"x\r\ry\rz\n", {"xyz"}},
    {"\n\n", {"", ""}},
    {"a\n\nb", {"a", "", "b"}},
    {"\xe9t\xe9\n", {"\xe9t\xe9"}},
};

TEST(Stream, SplitsFileLines) {
  iotest::TempDir dir;
  for (const LineCase& c : kLineCases) {
    std::string path = dir.file("lines.txt");
    iotest::writeFile(path, bytesOf(c.text));
    Stream s = openReadStream(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(iotest::readLines(s), c.lines) << "text: " << c.text;
    // Reading past the end gives an empty line, so callers need eof to tell it from a real one.
    EXPECT_EQ(readLine(s), "");
    closeStream(s);
    EXPECT_TRUE(eof(s));
  }
}

TEST(Stream, SplitsEmbeddedLines) {
  // Registration is passed only a pointer and a size, so the bytes are kept until the program
  // ends.
  static std::vector<Bytes> keep;
  int n = 0;
  for (const LineCase& c : kLineCases) {
    keep.push_back(bytesOf(c.text));
    std::string name = "Test\\lines" + std::to_string(n++) + ".pb";
    registerEmbeddedFile(name, keep.back().data(), keep.back().size());
    Stream s = openReadStream("incbin::" + name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(iotest::readLines(s), c.lines) << "text: " << c.text;
  }
}

TEST(Stream, EmbeddedFilesOfTheBuild) {
  for (const EmbeddedFile& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
  ASSERT_EQ(builtInFiles().size(), 51u);
  for (int wave : {1, 25, 50}) {
    char name[32];
    // Wave numbers are padded to two digits: 1 becomes w01.
    std::snprintf(name, sizeof name, "incbin::Levels\\w%02d.pb", wave);
    Stream s = openReadStream(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(iotest::readLines(s).size(), 71u) << name;
  }
  auto font = readAllBytes("incbin::QM01.TTF");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->size(), builtInFiles().back().size);
  EXPECT_FALSE(openReadStream("incbin::Levels\\w51.pb"));
  // Embedded names are matched with their case, even though the same file exists as Levels.
  EXPECT_FALSE(openReadStream("incbin::levels\\w01.pb"));
  EXPECT_FALSE(openWriteStream("incbin::QM01.TTF"));
}

TEST(Stream, RegisteringAgainReplaces) {
  static const unsigned char a[] = "old", b[] = "new";
  // Size 3 leaves out the zero that ends the literal.
  registerEmbeddedFile("swap.txt", a, 3);
  registerEmbeddedFile("swap.txt", b, 3);
  EXPECT_EQ(readLine(openReadStream("incbin::swap.txt")), "new");
}

TEST(Stream, WriteStreamWritesLines) {
  iotest::TempDir dir;
  std::string path = dir.file("out.txt");
  Stream w = openWriteStream(path);
  ASSERT_TRUE(w);
  writeLine(w, "one");
  writeLine(w, "");
  writeLine(w, "three");
  EXPECT_TRUE(eof(w));
  // Closing comes before reading, so that buffered lines have reached the file.
  closeStream(w);
  EXPECT_EQ(iotest::readLines(openReadStream(path)), (Lines{"one", "", "three"}));
  // Missing folders are not created.
  EXPECT_FALSE(openWriteStream(dir.file("no/such/folder.txt")));
}

TEST(Stream, FailedOpensAreEmpty) {
  iotest::TempDir dir;
  Stream s = openReadStream(dir.file("missing.txt"));
  EXPECT_FALSE(s);
  EXPECT_TRUE(eof(s));
  EXPECT_EQ(readLine(s), "");
  // Writing to or closing an empty stream does nothing, so a failed open needs no special
  // handling.
  writeLine(s, "ignored");
  closeStream(s);
  EXPECT_FALSE(openReadStream(dir.path));  // a folder
}

TEST(ReadAllBytes, ReadsPlainAndEmbeddedPathsOnly) {
  iotest::TempDir dir;
  // Zero bytes, 255 and a newline would show any text handling on the way.
  const Bytes data = {0, 1, 2, 255, '\n', 0};
  iotest::writeFile(dir.file("blob.bin"), data);
  EXPECT_EQ(readAllBytes(dir.file("blob.bin")), data);
  registerEmbeddedFile("blob.bin", data.data(), data.size());
  EXPECT_EQ(readAllBytes("incbin::blob.bin"), data);
  iotest::writeFile(dir.file("empty.bin"), {});
  // An empty file gives a value with no bytes, while the failures below give no value at all.
  EXPECT_EQ(readAllBytes(dir.file("empty.bin")), Bytes());
  EXPECT_FALSE(readAllBytes(dir.file("missing.bin")));
  EXPECT_FALSE(readAllBytes(dir.path));
  EXPECT_FALSE(readAllBytes("incbin::missing.bin"));
  EXPECT_FALSE(readAllBytes("http::127.0.0.1/blob.bin"));
}

// A FIFO blocks an ordinary open until a writer comes; a device never ends. Neither is a file.
TEST(ReadAllBytes, SpecialFilesAreNotFiles) {
  iotest::TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  iotest::writeFile(dir.file("plain.bin"), {1, 2, 3});
  // The counterpart to the refusals below: a check that refused everything would fail here.
  EXPECT_TRUE(fileReadable(dir.file("plain.bin")));
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null"), dir.path}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(fileReadable(path));
    EXPECT_FALSE(readAllBytes(path));
    EXPECT_FALSE(openReadStream(path));
    // The loaders report refusal in their own form, an empty model here and an empty handle below,
    // but must refuse the path before opening it, or the pipe would hang the test.
    EXPECT_TRUE(readB3DFile(path).empty());
    EXPECT_FALSE(loadPixmap(path));
    EXPECT_FALSE(loadSound(path, 0));
    EXPECT_FALSE(loadImageFont(path, 20));
  }
  for (const char* path : {"", "http::127.0.0.1/x", "incbin::missing.bin"}) EXPECT_FALSE(fileReadable(path));
}

TEST(ValidHttpHost, AcceptsNamesAddressesAndPortsOnly) {
  const struct {
    const char* host;
    bool ok;
  } cases[] = {
      {"scores.example.com", true},
      {"localhost", true},
      {"127.0.0.1", true},
      {"127.0.0.1:8080", true},
      {"[::1]", true},
      {"[::1]:80", true},
      {"my-host:65535", true},
      {"", false},
      {"a b", false},
      {"user@host", false},
      {"host:0", false},
      {"host:65536", false},
      {"host:", false},
      {"host:8a", false},
      {"[::1", false},
      {"[::1]x", false},
      {"[1.2.3.4]", false},
      {"-bad.com", false},
      {"bad-.com", false},
      {"a..b", false},
      {"under_score", false},
      {"host:80:90", false},
      {"256.1.1.1", false},
      {"1.2.3", false},
      {"http://host", false},
      {"host\r\nX: y", false},
      {"h%2e", false},
      {"[::1]:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(validHttpHost(c.host), c.ok) << c.host;
}

}  // namespace
