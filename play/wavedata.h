#pragma once
// waveData: one wave's parameters, read from its level file (71 numbers, one a line), and the
// spawning of its pods and enemies.
#include <memory>

#include "platform/stream.h"
#include "platform/tlist.h"

class rescuable;
class enemybase;

class waveData {
 public:
  int thiswave = 0;  // 0-based wave index, not a file line
  int thisCheckpoint = 0;
  float enemyBulletSpeed = 0;
  int standardEnemyEnergy = 0;
  int numberOfRescuables = 0;
  int gruntNumber = 0;
  float gruntSpeed = 0;
  int harvesterNumber = 0;
  float harvesterSpeed = 0;
  int tankNumber = 0;
  float tankSpeed = 0;
  int tankFiringRate = 0;
  int invincibleNumber = 0;
  float invincibleSpeed = 0;
  int crawlerNumber = 0;
  float crawlerSpeed = 0;
  int crawlerFiringRate = 0;
  int mineNumber = 0;
  float mineSpeed = 0;
  int miniGunnerNumber = 0;
  float miniGunnerSpeed = 0;
  int miniGunnerFiringRate = 0;
  int fourwayNumber = 0;
  float fourwaySpeed = 0;
  int fourwayFiringRate = 0;
  int spinnerNumber = 0;
  float spinnerSpeed = 0;
  int spinnerFiringRate = 0;
  float spinnerRotationSpeed = 0;
  int evilLauncherNumber = 0;
  float evilLauncherSpeed = 0;
  int evilLauncherFiringRate = 0;  // written as a decimal, truncated
  int threewayNumber = 0;
  float threewaySpeed = 0;
  int threewayFiringRate = 0;
  int generatorNumber = 0;
  float generatorSpeed = 0;
  int generatorFiringRate = 0;
  int generator2Number = 0;
  float generator2Speed = 0;
  int generator2FiringRate = 0;
  int spreaderNumber = 0;
  float spreaderRotationSpeed = 0;
  int spreaderFiringRate = 0;
  int electrodeNumber = 0;
  float electrodeSpeed = 0;
  int electrodeFiringRate = 0;
  int orbiterNumber = 0;
  float orbiterSpeed = 0;
  int orbiterFiringRate = 0;
  int ringShotNumber = 0;
  float ringShotSpeed = 0;
  int ringShotFiringRate = 0;
  int tripleRingNumber = 0;
  float tripleRingSpeed = 0;
  int tripleRingFiringRate = 0;
  int straightNumber = 0;
  float straightSpeed = 0;
  int straightFiringRate = 0;
  int asteroidNumber = 0;
  float asteroidSpeed = 0;
  int wobblyNumber = 0;
  float wobblySpeed = 0;
  int tripleCrawlerNumber = 0;
  float tripleCrawlerSpeed = 0;
  int tripleCrawlerFiringRate = 0;
  float shurikenSpeed = 0;
  float asteroid2Speed = 0;
  float asteroid3Speed = 0;
  int gruntImage = 0;
  int wobblyImage = 0;
  float evilRescuableSpeed = 0;

  static constexpr int kLines = 71;

  // Reads exactly 71 lines (missing ones read as 0, later ones are ignored) and closes the stream.
  static std::shared_ptr<waveData> Create(const Stream& stream, int thiswave);
  // Appends numberOfRescuables pods at random places. Returns 0.
  int generateRescuableList(TList<rescuable>& pods);
  // Sets currentEnemyBulletSpeed, then appends every enemy kind of the wave in spawn order. Returns 0.
  int generateEnemyList(TList<enemybase>& enemies);

  // The image name of a grunt model code: 1 "grunt1", 2 "grunt2", 4..8 "grunt3".."grunt7", else "".
  static const char* gruntImageName(int code);
  // A count scaled by difficulty d: (n - 1) * d + 1, none for n <= 0.
  static int scaledCount(int n, int d);
  // A firing interval divided by d (integer division), raised to at least floor.
  static float firingInterval(int rate, int d, int floor = 0);
  // A mine's drawn speed; one too slow to see (strictly between -0.1 and 0.1) becomes 1.
  static float settleMineSpeed(float s);
  // Minigunners on difficulty d: scaled, except in wave 33 (index 32).
  int miniGunnerCount(int d) const;
};
