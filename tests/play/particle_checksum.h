#pragma once
// A checksum of explosion pieces and of the quads they emitted, bit for bit, so that a seeded burst
// can be compared with the one recorded before any change to how the pieces are made or stored.
#include <cstdint>
#include <cstring>

#include "platform/particles.h"
#include "platform/runtime.h"
#include "platform/tlist.h"
#include "play/glsprite.h"

namespace playtest {

struct Checksum {
  std::uint64_t h = 1469598103934665603ull;

  void add(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 1099511628211ull;
    }
  }
  void add(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    add(v);
  }
  void add(int v) { add(static_cast<std::uint32_t>(v)); }

  void add(const glsprite& p) {
    for (float f : {p.x, p.y, p.z, p.angle, p.life, p.rot, p.xscale, p.yscale, p.radius, p.speed,
                    p.texoffsetx, p.texoffsety, p.texwidth, p.texheight, p.oldx, p.oldy})
      add(f);
    for (int i : {p.tex, p.r, p.g, p.b, p.radiusthreshold}) add(i);
  }
  void add(TList<glsprite>& pieces) {
    add(static_cast<int>(pieces.size()));
    for (auto it = pieces.begin(); it != pieces.end(); ++it) add(**it);
  }
  // The quads emitted since the last quadBatchBegin.
  void addBatch() {
    const QuadVertex* v = quadBatchRecorded();
    const int n = quadBatchVertexCount();
    add(n);
    // Only the batch's last part stays readable; these bursts fit in one.
    EXPECT_LE(n, 4 * kQuadBatchPart);
    for (int i = 0; i < n && i < 4 * kQuadBatchPart; ++i) {
      for (float f : {v[i].s, v[i].t}) add(f);
      for (int c : {v[i].r, v[i].g, v[i].b, v[i].a}) add(c);
      for (float f : {v[i].x, v[i].y, v[i].z}) add(f);
    }
  }
  // The generator's next draws: the burst must leave it where it always did.
  void addNextDraws() {
    for (int i = 0; i < 8; ++i) add(randomFloat(0, 1));
    add(randomInt(0, 1 << 30));
  }
};

}  // namespace playtest
