#include "play/particlebatch.h"

#include "play/glshrap.h"
#include "play/glsprite.h"
#include "shell/globals.h"

void beginParticleBatch() {
  quadBatchBegin(particleTexture);
}

// A spark's or a piece's Update never changes its list, so these walks need not hold a share of it.
void updateSparks(TList<glshrap>& sparks) {
  for (auto it = sparks.begin(); it != sparks.end(); ++it)
    if (it.get()->Update() == 1) it.remove();
}

void updatePieces(TList<glsprite>& pieces) {
  for (auto it = pieces.begin(); it != pieces.end(); ++it)
    if (it.get()->Update() == 1) it.remove();
}

void endParticleBatch() {
  quadBatchEnd();
}
