#pragma once
// Vehicle: one faint additive blob of the menu backdrop, steered by perlinNoise and wrapping inside
// a box of 300 grid units. The grid of them (vehicleGrid) is made at start-up and kept for the run.
#include <memory>

// The drifting origin of the noise field in the vehicles' units; slides with the pointer.
extern float flowFieldOriginX;
extern float flowFieldOriginY;

class Vehicle {
 public:
  float x = 0;
  float y = 0;
  float xv = 0;  // subtracted from the position every frame
  float yv = 0;
  float xf = 0;
  float yf = 0;
  float theta = 0;
  float Angle = 0;
  float angleDelta = 0;
  float speed = 0;

  Vehicle();
  // At column and row times flowFieldCell.
  static std::shared_ptr<Vehicle> Create(int column, int row);
  void exist();
  void findVelocity();
  void move();
  // Draws blobImage; call between begin2D and end2D.
  void render();
};

// One menu frame of the backdrop: the origin drifts after the pointer, then every vehicle of
// vehicleGrid steps and draws, row by row.
void updateFlowField();
