/*
 * Turns a level file into a wave in two steps. waveData::Create walks a table of member pointers,
 * in which a row's position decides which line of the file fills which field. generateEnemyList
 * later makes enemies from those fields, mostly through the spawn template: a count is either
 * scaled by the global difficulty or taken as it stands, and some speeds and firing intervals
 * change with difficulty too. Pods come separately from generateRescuableList, and both generators
 * append to the list they are given without clearing it.
 */
#include "play/wavedata.h"

#include <algorithm>
#include <string>

#include "platform/runtime.h"
#include "play/enemybase.h"
#include "play/rescuable.h"
#include "shell/globals.h"

// Every enemy kind the spawner can create.
#include "play/grunt.h"
#include "play/invincibleenemy.h"
#include "play/harvester.h"
#include "play/tank.h"
#include "play/crawler.h"
#include "play/mine.h"
#include "play/minigunner.h"
#include "play/fourway.h"
#include "play/spinner.h"
#include "play/threeway.h"
#include "play/spreader.h"
#include "play/electrode.h"
#include "play/triplecrawler.h"
#include "play/orbiter.h"
#include "play/generator.h"
#include "play/generator2.h"
#include "play/evillauncher.h"
#include "play/ringshot.h"
#include "play/triplering.h"
#include "play/straight.h"

namespace {

// Chooses how a line's text is converted. FloatToInt serves an integer field whose text is a
// decimal: 45.7 is stored as 45.
enum class LineKind { Int, Count, Float, FloatToInt };

// One row of the table. Int, Count and FloatToInt write through i, Float through f, and the other
// pointer is null, so the kind and the pointer of a row must agree.
struct Line {
  LineKind kind;
  int waveData::*i;
  float waveData::*f;
  int most = 0;  // counts: the largest any level holds
};

// Makes a row for a whole number that is stored as read, with no range check.
constexpr Line I(int waveData::*field) {
  return {LineKind::Int, field, nullptr};
}
// A count of pods or enemies. Held to its range on reading: the files are built in, so only a bad
// build could bring more, and that must not spawn without bound or overflow when scaled.
constexpr Line N(int waveData::*field, int most) {
  return {LineKind::Count, field, nullptr, most};
}
constexpr Line F(float waveData::*field) {
  return {LineKind::Float, nullptr, field};
}

// The 71 lines of a level file, in file order.
const Line kLineTable[waveData::kLines] = {
    I(&waveData::thisCheckpoint),
    F(&waveData::enemyBulletSpeed),
    I(&waveData::standardEnemyEnergy),
    N(&waveData::numberOfRescuables, 100),
    N(&waveData::gruntNumber, 25),
    F(&waveData::gruntSpeed),
    N(&waveData::harvesterNumber, 8),
    F(&waveData::harvesterSpeed),
    N(&waveData::tankNumber, 2),
    F(&waveData::tankSpeed),
    I(&waveData::tankFiringRate),
    N(&waveData::invincibleNumber, 5),
    F(&waveData::invincibleSpeed),
    N(&waveData::crawlerNumber, 4),
    F(&waveData::crawlerSpeed),
    I(&waveData::crawlerFiringRate),
    N(&waveData::mineNumber, 30),
    F(&waveData::mineSpeed),
    N(&waveData::miniGunnerNumber, 20),
    F(&waveData::miniGunnerSpeed),
    I(&waveData::miniGunnerFiringRate),
    N(&waveData::fourwayNumber, 6),
    F(&waveData::fourwaySpeed),
    I(&waveData::fourwayFiringRate),
    N(&waveData::spinnerNumber, 2),
    F(&waveData::spinnerSpeed),
    I(&waveData::spinnerFiringRate),
    F(&waveData::spinnerRotationSpeed),
    N(&waveData::evilLauncherNumber, 10),
    F(&waveData::evilLauncherSpeed),
    {LineKind::FloatToInt, &waveData::evilLauncherFiringRate, nullptr},
    N(&waveData::threewayNumber, 5),
    F(&waveData::threewaySpeed),
    I(&waveData::threewayFiringRate),
    N(&waveData::generatorNumber, 2),
    F(&waveData::generatorSpeed),
    I(&waveData::generatorFiringRate),
    N(&waveData::generator2Number, 3),
    F(&waveData::generator2Speed),
    I(&waveData::generator2FiringRate),
    N(&waveData::spreaderNumber, 15),
    F(&waveData::spreaderRotationSpeed),
    I(&waveData::spreaderFiringRate),
    N(&waveData::electrodeNumber, 7),
    F(&waveData::electrodeSpeed),
    I(&waveData::electrodeFiringRate),
    N(&waveData::orbiterNumber, 80),
    F(&waveData::orbiterSpeed),
    I(&waveData::orbiterFiringRate),
    N(&waveData::ringShotNumber, 8),
    F(&waveData::ringShotSpeed),
    I(&waveData::ringShotFiringRate),
    N(&waveData::tripleRingNumber, 10),
    F(&waveData::tripleRingSpeed),
    I(&waveData::tripleRingFiringRate),
    N(&waveData::straightNumber, 70),
    F(&waveData::straightSpeed),
    I(&waveData::straightFiringRate),
    N(&waveData::asteroidNumber, 0),
    F(&waveData::asteroidSpeed),
    N(&waveData::wobblyNumber, 10),
    F(&waveData::wobblySpeed),
    N(&waveData::tripleCrawlerNumber, 2),
    F(&waveData::tripleCrawlerSpeed),
    I(&waveData::tripleCrawlerFiringRate),
    F(&waveData::shurikenSpeed),
    F(&waveData::asteroid2Speed),
    F(&waveData::asteroid3Speed),
    I(&waveData::gruntImage),
    I(&waveData::wobblyImage),
    F(&waveData::evilRescuableSpeed),
};

// Where a kind's enemies are placed.
enum class Place {
  Outside,  // the spawn point outside the centre, drawn per enemy
  Wall,     // x = a wall number 1..4, y = 0: the kind places itself on that wall
  Own,      // the kind chooses its own start
};

// The default last step of spawn: it takes any kind and does nothing, so kinds without extra setup
// can leave the argument out.
struct NoAfter {
  template <class Kind>
  void operator()(Kind&) const {}
};

// Appends count enemies of Kind, each drawing its position first, then made with the arguments
// every kind's Create takes; after(kind) runs on each new one before the next is made.
template <class Kind, class After = NoAfter>
void spawn(TList<enemybase>& enemies, int count, Place place, const std::string& image, float speed,
           float fifth, float firing, After after = {}) {
  for (int i = 0; i < count; ++i) {
    float px = 0;
    float py = 0;
    if (place == Place::Outside) {
      enemybase::spawnPoint(px, py);
    } else if (place == Place::Wall) {
      // The wall is drawn anew for each enemy, so one batch can be spread over several walls.
      px = static_cast<float>(randomInt(1, 4));
    }
    std::shared_ptr<Kind> e = Kind::Create(px, py, image, speed, fifth, firing);
    // The enemy is already in the list when after changes it; both work on the same object.
    enemies.addLast(e);
    after(*e);
  }
}

}  // namespace

std::shared_ptr<waveData> waveData::Create(const Stream& stream, int thiswave) {
  auto w = std::make_shared<waveData>();
  w->thiswave = thiswave;
  for (const Line& line : kLineTable) {
    // One line is read for every row, whatever its kind. Adding, dropping or moving a row would
    // shift all the later fields against the file.
    const std::string text = readLine(stream);
    switch (line.kind) {
      case LineKind::Int:
        w.get()->*line.i = stringToInt(text);
        break;
      case LineKind::Count:
        // With a limit of 25, a line of 40 gives 25 and -3 gives 0. A limit of 0, as for
        // asteroidNumber, keeps the count at 0.
        w.get()->*line.i = std::clamp(stringToInt(text), 0, line.most);
        break;
      case LineKind::Float:
        w.get()->*line.f = stringToFloat(text);
        break;
      case LineKind::FloatToInt:
        w.get()->*line.i = floatToInt(stringToFloat(text));
        break;
    }
  }
  closeStream(stream);
  return w;
}

// Code 3 has no image, so from 4 on the number in the name is one below the code: 5 gives
// "grunt4". The results are string literals, so they stay valid and nobody frees them.
const char* waveData::gruntImageName(int code) {
  switch (code) {
    case 1:
      return "grunt1";
    case 2:
      return "grunt2";
    case 4:
      return "grunt3";
    case 5:
      return "grunt4";
    case 6:
      return "grunt5";
    case 7:
      return "grunt6";
    case 8:
      return "grunt7";
    default:
      return "";
  }
}

int waveData::scaledCount(int n, int d) {
  // The first enemy is not multiplied, only the ones after it: 5 at difficulty 3 gives 4 * 3 + 1 =
  // 13, while 1 stays 1 on every difficulty.
  return n >= 1 ? (n - 1) * d + 1 : 0;
}

float waveData::firingInterval(int rate, int d, int floor) {
  // The division drops the remainder before the floor is applied: a rate of 100 at difficulty 3
  // gives 33, and 50 with a floor of 25 gives 16, raised to 25. d must not be zero.
  return static_cast<float>(std::max(rate / d, floor));
}

float waveData::settleMineSpeed(float s) {
  // The sign is lost when a slow speed is replaced: -0.05 becomes 1, not -1.
  return s > -0.1f && s < 0.1f ? 1.0f : s;
}

int waveData::miniGunnerCount(int d) const {
  // Wave index 32 keeps the file's number: 20 stays 20 there, where any other wave at difficulty 3
  // gets 19 * 3 + 1 = 58.
  return thiswave == 32 ? std::max(miniGunnerNumber, 0) : scaledCount(miniGunnerNumber, d);
}

int waveData::generateRescuableList(TList<rescuable>& pods) {
  // The number of pods does not depend on difficulty.
  for (int i = 0; i < numberOfRescuables; ++i) pods.addLast(rescuable::Create(0, 0));
  return 0;
}

int waveData::generateEnemyList(TList<enemybase>& enemies) {
  // Set before the first spawn, so the wave's bullet speed is in place while its enemies are being
  // made.
  currentEnemyBulletSpeed = enemyBulletSpeed;
  // Taken once, so the whole wave is built on one difficulty. It must not be zero, because
  // firingInterval divides by it.
  const int d = difficulty;
  // S is for counts that grow with difficulty, plain for those kept as the file gives them; both
  // turn a negative count into none.
  const auto S = [d](int n) { return scaledCount(n, d); };
  [[maybe_unused]] const auto plain = [](int n) { return std::max(n, 0); };
  const Place P = Place::Outside;

  // The order of these calls is the order of the enemies in the list and also of the random draws,
  // so moving one changes both.
  spawn<grunt>(enemies, S(gruntNumber), P, gruntImageName(gruntImage), gruntSpeed, 0, 0);
  spawn<invincibleenemy>(enemies, plain(invincibleNumber), P, "", invincibleSpeed, 0, 0);
  // These are grunts switched to behaviour 2 once made. Their speed grows with difficulty as well
  // as their number: 1.5 at difficulty 2 becomes 3.
  spawn<grunt>(enemies, S(wobblyNumber), P, gruntImageName(wobblyImage), wobblySpeed * d, 2, 0,
               [](grunt& g) { g.behaviour = 2; });
  spawn<harvester>(enemies, S(harvesterNumber), P, "", harvesterSpeed, 0, 0);
  // Difficulty acts on count, speed and interval together: 2 tanks with a rate of 90 at difficulty
  // 3 become 4 tanks with an interval of 30 and three times the speed.
  spawn<tank>(enemies, S(tankNumber), P, "", tankSpeed * d, 0, firingInterval(tankFiringRate, d));
  spawn<crawler>(enemies, S(crawlerNumber), Place::Wall, "", crawlerSpeed, 0,
                 static_cast<float>(crawlerFiringRate));
  // A mine's speed is drawn after its spawn point.
  for (int i = 0; i < plain(mineNumber); ++i) {
    // Written out because spawn gives one speed to a whole batch, while each mine draws its own.
    float px = 0;
    float py = 0;
    enemybase::spawnPoint(px, py);
    // mineSpeed is the limit of the draw, not the speed itself: 2 means anything from -2 to 2.
    const float s = settleMineSpeed(randomFloat(-mineSpeed, mineSpeed));
    enemies.addLast(mine::Create(px, py, "", s, 0, 0));
  }
  // The floor of 10 holds back high difficulties: a rate of 25 at difficulty 3 would give 8 and is
  // raised to 10.
  spawn<minigunner>(enemies, miniGunnerCount(d), P, "", miniGunnerSpeed, 0,
                    firingInterval(miniGunnerFiringRate, d, 10));
  spawn<fourway>(enemies, plain(fourwayNumber), P, "", fourwaySpeed, 0,
                 firingInterval(fourwayFiringRate, d, 25));
  // The number of spinners stays as in the file, but they move and fire faster with difficulty.
  // The rotation speed is set afterwards because spawn has no argument for it.
  spawn<spinner>(enemies, plain(spinnerNumber), P, "", spinnerSpeed * d, 0,
                 firingInterval(spinnerFiringRate, d),
                 [this](spinner& s) { s.spinspeed = spinnerRotationSpeed; });
  spawn<threeway>(enemies, plain(threewayNumber), P, "", threewaySpeed, 0,
                  static_cast<float>(threewayFiringRate));
  // The speed argument carries the rotation speed for this kind.
  spawn<spreader>(enemies, plain(spreaderNumber), P, "", spreaderRotationSpeed, 0,
                  static_cast<float>(spreaderFiringRate));
  spawn<electrode>(enemies, plain(electrodeNumber), P, "", electrodeSpeed, 0,
                   static_cast<float>(electrodeFiringRate));
  // Placed on a wall like the crawlers, with the count scaled but the firing rate left as read.
  spawn<triplecrawler>(enemies, S(tripleCrawlerNumber), Place::Wall, "", tripleCrawlerSpeed, 0,
                       static_cast<float>(tripleCrawlerFiringRate));
  // Position and speed go in as 0 and the firing rate is the one value taken from the file;
  // straight below is made the same way.
  spawn<orbiter>(enemies, plain(orbiterNumber), Place::Own, "", 0, 0, static_cast<float>(orbiterFiringRate));
  spawn<generator>(enemies, plain(generatorNumber), P, "", generatorSpeed, 0,
                   static_cast<float>(generatorFiringRate));
  spawn<generator2>(enemies, plain(generator2Number), P, "", generator2Speed, 0,
                    static_cast<float>(generator2FiringRate));
  // With a floor of 30, a rate of 100 at difficulty 4 gives 25, raised to 30.
  spawn<evillauncher>(enemies, plain(evilLauncherNumber), P, "", evilLauncherSpeed, 0,
                      firingInterval(evilLauncherFiringRate, d, 30));
  spawn<ringshot>(enemies, plain(ringShotNumber), P, "", ringShotSpeed, 0,
                  firingInterval(ringShotFiringRate, d));
  // The count grows with difficulty here while the firing rate does not, the reverse of ringshot
  // above.
  spawn<triplering>(enemies, S(tripleRingNumber), P, "", tripleRingSpeed, 0,
                    static_cast<float>(tripleRingFiringRate));
  spawn<straight>(enemies, plain(straightNumber), Place::Own, "", 0, 0,
                  static_cast<float>(straightFiringRate));
  return 0;
}
