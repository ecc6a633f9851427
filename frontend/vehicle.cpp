/*
 * Moves and draws the drifting blobs behind the menu. Each frame the shared noise origin shifts
 * first, so that the whole grid samples the same field; then each vehicle turns by the noise at
 * its place, steps, wraps and draws.
 */
#include "frontend/vehicle.h"

#include <cmath>

#include "frontend/menu.h"
#include "frontend/perlin.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "shell/globals.h"

float flowFieldOriginX = 0;
float flowFieldOriginY = 0;

namespace {
constexpr double kNoiseScale = 0.005;
constexpr float kBoxLow = -50;
constexpr float kBoxHigh = 250;
constexpr float kBoxSize = 300;

float wrapInBox(float v) {
  if (v < kBoxLow) return v + kBoxSize;
  if (v > kBoxHigh) return v - kBoxSize;
  return v;
}
}  // namespace

Vehicle::Vehicle() {
  speed = randomFloat(2, 5);
}

std::shared_ptr<Vehicle> Vehicle::Create(int column, int row) {
  auto v = std::make_shared<Vehicle>();
  v->x = static_cast<float>(column * flowFieldCell);
  v->y = static_cast<float>(row * flowFieldCell);
  return v;
}

void Vehicle::exist() {
  findVelocity();
  move();
  render();
}

void Vehicle::findVelocity() {
  const double n = perlinNoise ? perlinNoise->Noise2((x - flowFieldOriginX) * kNoiseScale,
                                                     (y - flowFieldOriginY) * kNoiseScale)
                               : 0.0;
  // The previous angle carries over at 0.4 of its value: from 0 with noise 0.5, (0 - 360) * 0.4
  // gives -144.
  Angle = static_cast<float>((Angle - n * 720) * 0.4);
  theta = -Angle;
  xv = static_cast<float>(cosDegrees(theta) * speed);
  yv = static_cast<float>(sinDegrees(theta) * speed);
}

void Vehicle::move() {
  x -= xv;
  y -= yv;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(Angle) || !std::isfinite(speed)) {
    // A NaN or infinite position would never wrap back into the box, and the blob would be gone
    // for the rest of the run: start it again somewhere in the box.
    const float nx = randomFloat(kBoxLow, kBoxHigh);
    const float ny = randomFloat(kBoxLow, kBoxHigh);
    x = nx;
    y = ny;
    xv = 0;
    yv = 0;
    theta = 0;
    Angle = 0;
    // A finite speed is kept, so the vehicle holds the pace drawn in its constructor.
    if (!std::isfinite(speed)) speed = randomFloat(2, 5);
    return;
  }
  x = wrapInBox(x);
  y = wrapInBox(y);
}

void Vehicle::render() {
  // The size follows the direction: xv and yv of 3 give 3, while travel along one axis gives 0 and
  // nothing visible.
  const float f = xv * yv / 3;
  setColor(255, 255, 255);
  setRotation(Angle);
  setAlpha(0.01f);
  setScale(f * xScale, f * yScale);
  setBlendMode(kBlendAdditive);
  // Before scaling, the factors spread the box's -50..250 over -200..1000 across and -150..750
  // down, so wrapping happens outside an 800 by 600 view.
  drawImage(blobImage, 4 * x * xScale, 3 * y * yScale, 0);
}

void updateFlowField() {
  // No drift with the pointer at 400 after unscaling; at 0 the origin gains 400 / 60, about 6.7,
  // times xScale.
  flowFieldOriginX += ((400 - mouseX() / xScale) / 60) * xScale;
  flowFieldOriginY += ((300 - mouseY() / yScale) / 60) * yScale;
  for (auto& row : vehicleGrid) {
    for (auto& vehicle : row) {
      if (vehicle) vehicle->exist();
    }
  }
}

void menu::flowFieldStep() {
  updateFlowField();
}
