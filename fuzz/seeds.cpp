// Writes the harnesses' seed corpus, one folder per harness, and the files that the seeds name
// (the models' textures) into the folder the harnesses run in: small valid inputs of every kind,
// made with the project's own writers where it has them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/b3d.h"
#include "platform/embedded.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/synth.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using assetgen::writeFile;

Bytes text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

assetgen::Canvas picture(int w, int h) {
  assetgen::Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.over(x, y, assetgen::rgb(40 * x, 255 - 60 * y, 128, (x + y) % 3 ? 1.0f : 0.4f), 1);
  return c;
}

B3dVertex vertex(float x, float y, float u, float v) {
  B3dVertex p;
  p.x = x, p.y = y, p.u0 = p.u1 = u, p.v0 = p.v1 = v;
  p.r = u, p.g = v;
  return p;
}

// A textured triangle, and two surfaces of quads with colours and both UV sets but no normals.
std::vector<B3dModel> models() {
  B3dModel tri;
  tri.brushes.push_back({"skin", 1, 1, 1, 1, 0, 1, 0, {{"t.png"}}});
  tri.surfaces.push_back({0, {vertex(0, 0, 0, 0), vertex(0, 1, 0, 1), vertex(1, 0, 1, 0)}, {{{0, 1, 2}}}});
  B3dModel quads;
  quads.hasNormals = false;
  quads.hasColors = true;
  quads.uvSets = 2;
  quads.brushes.push_back(
      {"a", 1, 0.5f, 0.5f, 0.8f, 0.3f, 3, 2 | 16, {{"maps\\t.bmp", 1 | 0x10000}, {"t.png", 4}}});
  quads.brushes.push_back({"b", 0, 1, 0, 1, 0, 2, 1, {}});
  for (int k = 0; k < 2; ++k) {
    const float z = static_cast<float>(k);
    B3dSurface s{k,
                 {vertex(0, z, 0, 0), vertex(0, 1 + z, 0, 1), vertex(1, 1 + z, 1, 1), vertex(1, z, 1, 0)},
                 {{{0, 1, 2}}, {{0, 2, 3}}}};
    quads.surfaces.push_back(s);
  }
  return {tri, quads};
}

// A flat model's mesh again as the child of a moved, scaled and turned node, with animation data
// that the reader reads past: the writer writes flat models only. The root node is the file's last
// chunk, so the child goes at the end and both lengths grow by its size.
Bytes nested(Bytes flat) {
  const char* tag = "MESH";
  const std::size_t mesh =
      static_cast<std::size_t>(std::search(flat.begin(), flat.end(), tag, tag + 4) - flat.begin());
  assetgen::ByteWriter node;
  const auto f32 = [&node](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    node.u32(u);
  };
  node.text("NODE");
  node.u32(0);
  node.text("child");
  node.u8(0);
  for (float f : {5.f, 0.f, -2.f, 2.f, 2.f, 0.5f, 0.7071f, 0.f, 0.7071f, 0.f}) f32(f);
  node.bytes.insert(node.bytes.end(), flat.begin() + static_cast<std::ptrdiff_t>(mesh), flat.end());
  node.text("ANIM");
  node.u32(12);
  node.u32(0), node.u32(10), f32(30);
  const std::uint32_t size = static_cast<std::uint32_t>(node.bytes.size());
  const std::uint32_t body = size - 8;
  std::memcpy(node.bytes.data() + 4, &body, 4);
  for (const char* parent : {"BB3D", "NODE"}) {
    const auto at = std::search(flat.begin(), flat.end(), parent, parent + 4) - flat.begin() + 4;
    std::uint32_t length;
    std::memcpy(&length, flat.data() + at, 4);
    length += size;
    std::memcpy(flat.data() + at, &length, 4);
  }
  flat.insert(flat.end(), node.bytes.begin(), node.bytes.end());
  return flat;
}

struct BigEndian {
  Bytes bytes;
  void u16(unsigned v) { bytes.insert(bytes.end(), {std::uint8_t(v >> 8), std::uint8_t(v)}); }
  void u32(std::uint32_t v) { u16(v >> 16), u16(v & 0xFFFF); }
  void zeros(int n) { bytes.insert(bytes.end(), static_cast<std::size_t>(n), 0); }
};

// A TrueType font of two glyphs: an empty .notdef and a square that every printable ASCII
// character maps to. Tables in tag order, checksums left 0 (readers do not check them).
Bytes tinyFont() {
  BigEndian head, hhea, maxp, hmtx, glyf, loca, cmap, post;
  head.u32(0x00010000), head.u32(0x00010000), head.u32(0), head.u32(0x5F0F3CF5);
  head.u16(0x000B), head.u16(1000), head.zeros(16);
  for (unsigned v : {100u, 0u, 500u, 700u, 0u, 8u, 2u, 0u, 0u}) head.u16(v);
  hhea.u32(0x00010000);
  for (unsigned v : {800u, 0xFF38u, 0u, 600u, 0u, 0u, 500u, 1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 2u}) hhea.u16(v);
  maxp.u32(0x00010000);
  for (unsigned v : {2u, 4u, 1u, 0u, 0u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) maxp.u16(v);
  for (unsigned v : {600u, 0u, 600u, 100u}) hmtx.u16(v);
  for (unsigned v : {1u, 100u, 0u, 500u, 700u, 3u, 0u}) glyf.u16(v);
  glyf.bytes.insert(glyf.bytes.end(), {1, 1, 1, 1});
  for (unsigned v : {100u, 0u, 400u, 0u, 0u, 700u, 0u, 0xFD44u}) glyf.u16(v);
  for (unsigned v : {0u, 0u, static_cast<unsigned>(glyf.bytes.size() / 2)}) loca.u16(v);
  cmap.u16(0), cmap.u16(1), cmap.u16(3), cmap.u16(1), cmap.u32(12);
  // Format 4, two segments: 32..126 through the glyph array, then the closing 0xFFFF.
  for (unsigned v : {4u, 32u + 2 * 95, 0u, 4u, 4u, 1u, 0u, 126u, 0xFFFFu, 0u, 32u, 0xFFFFu, 0u, 1u, 4u, 0u})
    cmap.u16(v);
  for (int c = 32; c <= 126; ++c) cmap.u16(1);
  post.u32(0x00030000), post.zeros(28);

  const std::pair<const char*, const Bytes*> tables[] = {
      {"cmap", &cmap.bytes}, {"glyf", &glyf.bytes}, {"head", &head.bytes}, {"hhea", &hhea.bytes},
      {"hmtx", &hmtx.bytes}, {"loca", &loca.bytes}, {"maxp", &maxp.bytes}, {"post", &post.bytes}};
  BigEndian font;
  font.u32(0x00010000), font.u16(8), font.u16(128), font.u16(3), font.u16(0);
  std::uint32_t offset = 12 + 16 * 8;
  Bytes body;
  for (const auto& [tag, table] : tables) {
    font.bytes.insert(font.bytes.end(), tag, tag + 4);
    font.u32(0), font.u32(offset), font.u32(static_cast<std::uint32_t>(table->size()));
    body.insert(body.end(), table->begin(), table->end());
    body.resize((body.size() + 3) & ~std::size_t(3));
    offset = static_cast<std::uint32_t>(12 + 16 * 8 + body.size());
  }
  font.bytes.insert(font.bytes.end(), body.begin(), body.end());
  return font.bytes;
}

assetgen::Wave tone(int samples) {
  assetgen::Wave w(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) w[i] = 0.3f * std::sin(0.07f * static_cast<float>(i));
  return w;
}

// One settings row in the settings harness's line format.
std::string settingsRow(int id) {
  return "i" + std::to_string(id) +
         "\ni0\ni1\ni1\ni1\ni800\ni600\ni4\ni3\ni0\ni2\ni1\ntjoyz\ntjoyr\ntjoyx\ntjoyy\ni0\nr0."
         "4\ni87\ni83\ni65\n"
         "i68\ni0\nt01000000000000000001\ni12\ni59\ni59\ntAce\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR WORK_DIR\n", argv[0]);
    return 2;
  }
  const std::string corpus = std::string(argv[1]) + "/", work = std::string(argv[2]) + "/";
  const assetgen::Canvas strip = picture(8, 2);
  writeFile(work + "t.png", assetgen::encodePng(strip));
  writeFile(work + "maps/t.bmp", assetgen::encodeBmp(strip));

  int n = 0;
  for (const B3dModel& m : models()) {
    Bytes b;
    writeB3D(b, m);
    writeFile(corpus + "mesh/" + std::to_string(n++) + ".b3d", b);
    writeFile(corpus + "mesh/" + std::to_string(n++) + ".b3d", nested(b));
  }
  writeFile(corpus + "image/strip.png", assetgen::encodePng(strip));
  writeFile(corpus + "image/strip.bmp", assetgen::encodeBmp(strip));
  writeFile(corpus + "image/dot.png", assetgen::encodePng(picture(1, 1)));
  writeFile(corpus + "font/tiny.ttf", tinyFont());
  writeFile(corpus + "sound/tone.wav", assetgen::encodeWav(tone(300)));
  writeFile(corpus + "sound/tone.ogg", assetgen::encodeOgg(tone(2000), tone(2000), 0.0f, 7));
  for (const EmbeddedFile& f : builtInFiles()) {
    const std::string name = f.name;
    for (const char* wave : {"w01.pb", "w11.pb", "w33.pb", "w49.pb", "w50.pb"})
      if (name.size() > 6 && name.substr(name.size() - 6) == wave)
        writeFile(corpus + "level/" + wave, Bytes(f.data, f.data + f.size));
  }
  const std::string table = "1.[Ann][4500]<br>2.[Bob B][300]<br>10[x][y]<br>";
  writeFile(corpus + "reply/plain", text("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<p>\n" + table));
  writeFile(corpus + "reply/sized",
            text("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n1.[Ann][4500]<br>2.["));
  writeFile(
      corpus + "reply/chunked",
      text("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n1.[A]\r\n6\r\n[45]<b\r\n0\r\n\r\n"));
  writeFile(corpus + "reply/missing", text("HTTP/1.0 404 Not Found\r\n\r\nnone"));
  writeFile(corpus + "tokenizer/table", text("<br>\n" + table));
  writeFile(corpus + "tokenizer/commas", text(",\na,,b,"));
  writeFile(corpus + "tokenizer/overlap", text("aba\nxxababa"));
  writeFile(corpus + "config/full",
            text("# score server\nscoreHost = scores.example.org:8080\nscorePassword=p # x\n"
                 "winnersPage = example.org/winner.htm\nwinnersPassword = W\n"));
  writeFile(corpus + "config/v6", text("scoreHost=[::1]:80\r\n"));
  writeFile(corpus + "settings/default", text(settingsRow(1)));
  writeFile(corpus + "settings/two", text(settingsRow(2) + settingsRow(1)));
  std::string history;
  for (int i = 1; i <= 12; ++i)
    history += "i" + std::to_string(i) + "\ni" + std::to_string(1000 * i * i) + "\ni" +
               std::to_string(i % 50) + "\nt2009-06-0" + std::to_string(i % 10) + " 12:00:00\ni" +
               std::to_string(i % 5 - 2) + "\n";
  writeFile(corpus + "scores/history", text(history));
  writeFile(corpus + "scores/one", text("n\nr1e9\ni50\nn\ni-3\n"));
  // Scores and points at the ends of their columns' ranges.
  writeFile(corpus + "scores/extremes", text("i1\ni9223372036854775807\ni50\nn\ni2147483647\n"
                                             "i2\ni-9223372036854775808\ni-2147483648\nn\ni2147483647\n"));
  return 0;
}
