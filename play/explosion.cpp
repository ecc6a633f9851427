/*
 * Builds all pieces of a burst in Create, parks them in a fixed array and moves them to the shared
 * piece list in Update. readyForExplosions reserves the pools and the list room beforehand.
 */
#include "play/explosion.h"

#include "platform/particles.h"
#include "platform/runtime.h"
#include "play/particlepool.h"
#include "shell/globals.h"

std::shared_ptr<explosion> explosion::Create(float x, float y, int r, int g, int b, int /*n*/, float size,
                                             int small, float texoffsetx, float texoffsety) {
  std::shared_ptr<explosion> e = makePooled<explosion>();
  const int pieces = small == 0 ? kPieces : kSmallPieces;
  for (int i = 0; i < pieces; ++i) {
    float c;
    float s;
    if (small == 0) {
      c = randomFloat(3, size);
      s = randomFloat(4, 12);
    } else {
      c = randomFloat(1, 3);
      s = randomFloat(4, 8);
    }
    const int a = randomInt(0, 359);
    // count_ ends at 30 or 100, so the 100 slots are enough for either kind.
    std::shared_ptr<glsprite>& p = e->list_[e->count_++];
    p = glsprite::Create(x, -y, static_cast<int>(particleTexture), static_cast<float>(a), s, c, texoffsetx,
                         texoffsety);
    p->r = r;
    p->g = g;
    p->b = b;
  }
  return e;
}

void readyForExplosions(std::size_t count, TList<explosion>& explosions, TList<glsprite>& pieces) {
  reservePooled<explosion>(count);
  reservePooled<glsprite>(count * explosion::kPieces);
  explosions.reserve(roomFor(explosions.size() + count));
  // Explosions still pending count too, each at the full 100 pieces: 2 pending and 5 coming need
  // room for 700 more.
  const std::size_t coming = pieces.size() + (explosions.size() + count) * explosion::kPieces;
  pieces.reserve(roomFor(coming));
  quadBatchReserve();
}

int explosion::Update(TList<glsprite>& target) {
  for (std::size_t i = 0; i < count_; ++i) target.addLast(std::move(list_[i]));
  count_ = 0;
  return 1;
}
