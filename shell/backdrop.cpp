#include "shell/backdrop.h"

#include <memory>

#include "play/star2.h"
#include "shell/globals.h"
#include "shell/helpers.h"

void createScoreTokenizer() {
  // Filled in by the online score table once the front end provides Tokenizer.
  scoreTokenizer.reset();
}

void createStars() {
  clearList(starList);
  for (int i = 0; i < kStarCount; ++i) starList.addLast(std::make_shared<star2>());
}

void createFlowField() {
  flowFieldColumns = 250 / flowFieldCell;
  flowFieldRows = 250 / flowFieldCell;
  // The noise object and the particles come with the front end's backdrop; the grid keeps its
  // size so the rows and columns are there for them.
  perlinNoise.reset();
  vehicleGrid.assign(flowFieldRows, std::vector<std::shared_ptr<Vehicle>>(flowFieldColumns));
}
