/*
 * Builds the background objects that start-up needs and stores them in the shared globals. The
 * three functions do not depend on one another, and calling one again replaces what it made
 * before.
 */
#include "shell/backdrop.h"

#include <memory>

#include "frontend/perlin.h"
#include "frontend/tokenizer.h"
#include "frontend/vehicle.h"
#include "play/star2.h"
#include "shell/globals.h"
#include "shell/helpers.h"

void createScoreTokenizer() {
  scoreTokenizer = std::make_shared<Tokenizer>();
}

void createStars() {
  // Without this a second call would leave 200 stars.
  starList.clear();
  for (int i = 0; i < kStarCount; ++i) starList.addLast(std::make_shared<star2>());
}

void createFlowField() {
  perlinNoise = std::make_shared<TPerlin>();
  perlinNoise->Init(10, 10, 10);
  // Whole cells only: a cell size of 60 gives 4 columns and drops the remainder. flowFieldCell
  // must be set and not zero by now.
  flowFieldColumns = 250 / flowFieldCell;
  flowFieldRows = 250 / flowFieldCell;
  vehicleGrid.assign(flowFieldRows, std::vector<std::shared_ptr<Vehicle>>(flowFieldColumns));
  // The grid is indexed row first, but Create takes the column first.
  for (int i = 0; i < flowFieldRows; ++i)
    for (int j = 0; j < flowFieldColumns; ++j) vehicleGrid[i][j] = Vehicle::Create(j, i);
}
