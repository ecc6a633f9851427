#pragma once
// explosion: makes all its pieces at once and hands them to the owner's piece list on its first
// Update, which always reports it finished.
#include <array>
#include <cstddef>
#include <memory>

#include "platform/tlist.h"
#include "play/glsprite.h"

class explosion {
 public:
  static constexpr int kPieces = 100;
  static constexpr int kSmallPieces = 30;

  // x, y in arena units. n is never read. small != 0 gives 30 small pieces, else 100 whose size
  // is drawn between 3 and size.
  static std::shared_ptr<explosion> Create(float x, float y, int r, int g, int b, int n, float size,
                                           int small, float texoffsetx, float texoffsety);
  // Appends every piece, in creation order, to target; 1 when none is left (always).
  int Update(TList<glsprite>& target);

  // The pieces not yet handed over.
  std::size_t size() const { return count_; }
  const std::shared_ptr<glsprite>& piece(std::size_t i) const { return list_[i]; }

 private:
  std::array<std::shared_ptr<glsprite>, kPieces> list_;
  std::size_t count_ = 0;
};

// Readies what making `count` explosions in one frame needs, so that neither their making nor the
// next frame allocates or grows anything: the pools, room in explosions beside those still pending,
// room in pieces for all their pieces, and the quad batch's array.
void readyForExplosions(std::size_t count, TList<explosion>& explosions, TList<glsprite>& pieces);
