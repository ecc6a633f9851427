#include "play/particlebatch.h"

#include "play/glshrap.h"
#include "play/glsprite.h"
#include "shell/globals.h"

void beginParticleBatch() {
  quadBatchBegin(particleTexture);
}

void updateSparks(TList<glshrap>& sparks) {
  for (auto it = sparks.begin(); it != sparks.end(); ++it)
    if (it->Update() == 1) it.remove();
}

void updatePieces(TList<glsprite>& pieces) {
  for (auto it = pieces.begin(); it != pieces.end(); ++it)
    if (it->Update() == 1) it.remove();
}

void endParticleBatch() {
  quadBatchEnd();
}
