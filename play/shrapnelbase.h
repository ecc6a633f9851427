#pragma once
// shrapnelbase: a mesh particle, a full-bright copy of a model drifting, tumbling and fading. Arena
// coordinates (y down); the entity stands at (x, -y).
class shrapnelbase {
 public:
  float x = 0;
  float y = 0;
  float Angle = 0;
  float radius = 0;
  float speed = 0;  // randomInt(3, 5) when made
  float Alpha = 1;
  float scale = 0;
  int r = 0;
  int g = 0;
  int b = 0;
  int mesh = 0;           // 0 zap, 1 pod, 2 ship, 3 first boss, 4 second boss
  float speedmod = 0.3f;  // exactly 0.1: growing; exactly 0.2: shrinking
  int rot = 0;            // randomInt(0, 359) when made
  int blnd = 3;

  // Draws speed, then rot, as every new particle does.
  shrapnelbase();
  virtual ~shrapnelbase() = default;
  virtual void createent() = 0;
  // 1 when the particle must go: left the arena or faded out.
  virtual int Update() = 0;
  virtual void Free() = 0;
  virtual int getEntity() = 0;
};
