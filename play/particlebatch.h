#pragma once
// The one additive batch per frame in which sparks, explosion pieces and quad enemy shots are drawn,
// after the 3D render and before 2D drawing: begin, sparks, pieces, the owner's quad shots
// (updateQuadShots, play/glbullet.h), end. Runs paused or not, so sparks and pieces go on.
#include "platform/tlist.h"

class glshrap;
class glsprite;

// Binds particleTexture with additive blending and opens the list of quads.
void beginParticleBatch();
// Updates every spark, dropping each whose Update returns 1.
void updateSparks(TList<glshrap>& sparks);
// Updates every explosion piece, dropping each whose Update returns 1.
void updatePieces(TList<glsprite>& pieces);
// Draws the quads and turns lighting back on.
void endParticleBatch();
