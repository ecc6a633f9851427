#pragma once
// The objects of the later subsystems that start-up makes: the score tokenizer, the background
// stars, the noise field and the backdrop's particle grid.

void createScoreTokenizer();
// 100 constructed stars in starList.
void createStars();
// perlinNoise and the flowFieldRows by flowFieldColumns vehicleGrid.
void createFlowField();
