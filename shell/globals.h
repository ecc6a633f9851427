/*
 * Declares shared variables whose definitions belong in a source file; only the constants get
 * their values here. Set-up code and per-frame code meet through these variables instead of
 * passing them along. The award step, for example, sets a flag and adds a notice, and the frame
 * walk later finds that notice in the list. The arrays take their sizes from the constants, so
 * loops over them should use the same names. A variable must be filled before its first reader
 * runs, as flowFieldCell must be before the particle grid is built.
 */
#pragma once
// Process-wide values the subsystems share: the run state, the settings record, the achievement
// tables and every resource loaded at start-up. Start-up (shell/startup.h) fills them once; they
// live until shutdown.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/database.h"
#include "platform/draw2d.h"
#include "platform/scene.h"
#include "platform/tlist.h"
#include "ruzirurevozido/ruzirurevozido.h"

// Types of the later subsystems, held only by pointer here.
class star2;            // play/star2.h
// A forward declaration is enough to declare a std::shared_ptr to the type; code that creates or
// uses the object must include the header named beside it.
class TPerlin;          // frontend/perlin.h
class Vehicle;          // frontend/vehicle.h
class Tokenizer;        // frontend/tokenizer.h
class AchievementLogo;  // shell/AchievementLogo.h

// setupLevelFiles numbers the files from 1 with two digits, so the last is w50; going past 99
// would make the names longer.
constexpr int kLevelCount = 50;
// Raising this also needs new rows in the achievement text table and icon files for the next
// letters. The icon names run from 'A', so more than 26 would leave the alphabet.
constexpr int kAchievementCount = 20;
// Length of all ten warpStar arrays, which must stay equal because one index addresses the same
// star in each.
constexpr int kWarpStarCount = 700;
// Number of stars createStars puts in starList.
constexpr int kStarCount = 100;

// ---- Run state -----------------------------------------------------------------------------
extern std::shared_ptr<TDBConnection> database;
// Created by createScoreTokenizer; calling that again replaces the object.
extern std::shared_ptr<Tokenizer> scoreTokenizer;
// 0 means locked and any other value unlocked. The index matches the achievement tables below.
extern std::array<int, kAchievementCount> achievementFlags;
// Newest first: awards add at the front, and updateAchievementNotices derives each notice's height
// from its place in the list.
extern TList<AchievementLogo> achievementNotices;
extern int achievementCount;
// Filled by buildGraphicsModeList, which appends without clearing, so it is meant to start empty.
extern TList<graphicsMode> graphicsModeList;
// Index 0 holds level 1.
extern std::array<std::string, kLevelCount> levelFiles;
// Factor for horizontal layout positions and sizes; the notice box, for instance, is 200 units
// wide and is drawn 200 * xScale wide.
extern float xScale;
// The vertical counterpart, which also sets the 80 unit spacing between stacked notices.
extern float yScale;
extern float scaleDifference;
extern TCamera mainCamera;
extern TLight mainLight;
extern int joyCount;
extern TList<star2> starList;
// Replaced and initialised by createFlowField, just before the grid is built.
extern std::shared_ptr<TPerlin> perlinNoise;
// Side of one grid cell. createFlowField divides 250 by it, so it must not be zero; 10 would give
// a grid of 25 by 25.
extern int flowFieldCell;
// Derived from flowFieldCell when the grid is made. Changing the cell size afterwards does not
// resize vehicleGrid, so createFlowField has to run again.
extern int flowFieldColumns;
extern int flowFieldRows;
// vehicleGrid[row][column]
extern std::vector<std::vector<std::shared_ptr<Vehicle>>> vehicleGrid;
extern TMesh skySphere1;
extern TMesh skySphere2;
extern TMesh skySphere3;
extern TMesh bgSphere1;
extern TMesh bgSphere2;
extern std::string scoreServerPage;
extern int difficulty;
extern int paused;
extern int tutorialRunning;
extern int wireframeMode;
extern float fadeAlpha;
extern int fieldWidth;
extern int fieldHeight;
extern float currentEnemyBulletSpeed;
extern float currentEvilRescuableSpeed;
extern int warpFrame;

// Warp starfield, one element per star.
extern std::array<int, kWarpStarCount> warpStarActive;
extern std::array<float, kWarpStarCount> warpStarX;
extern std::array<float, kWarpStarCount> warpStarY;
extern std::array<float, kWarpStarCount> warpStarDistance;
extern std::array<float, kWarpStarCount> warpStarAngle;
extern std::array<int, kWarpStarCount> warpStarRed;
extern std::array<int, kWarpStarCount> warpStarGreen;
extern std::array<int, kWarpStarCount> warpStarBlue;
extern std::array<float, kWarpStarCount> warpStarSpeed;
extern std::array<float, kWarpStarCount> warpStarSpare;

// ---- Settings record (row 1 of setupData) --------------------------------------------------
extern int FPSCounter;
extern int music;
extern int sound;
extern int screendepth;
extern int screenwidth;
extern int screenheight;
extern int jsuicideButton;
extern int jFireDownButton;
extern int jFireUpButton;
extern int jfireLeftButton;
extern int jFireRightButton;
// The four axis settings hold one of "joyx", "joyy", "joyz", "joyr", "joyu", "joyv" or "None".
// Names are compared exactly, and one that is not an axis reads as 0.
extern std::string jFireXAxis;
extern std::string jFireYAxis;
extern std::string jMoveXAxis;
extern std::string jMoveYAxis;
extern int usejoy;
// Half width of the dead zone for aiming. The stick counts as resting only while both axes lie
// strictly between minus this value and plus this value, so at 0 there is no dead zone.
extern float jThreshhold;
extern int upkey;
extern int downkey;
extern int leftkey;
extern int rightkey;
// The port joyAxisByName reads, so movement and aiming come from the same stick.
extern int joystickport;
// Text form of achievementFlags, one digit each with the first digit for index 0. Changing the
// flags does not update it until achievementsToString runs.
extern std::string achievements;
extern int hours;
extern int minutes;
extern int seconds;
extern std::string name;

// ---- Achievement tables --------------------------------------------------------------------
extern std::array<std::string, kAchievementCount> achievementNames;
extern std::array<std::string, kAchievementCount> achievementDescriptions;
// Icons for unlocked achievements, also shown in the notice; the locked ones have the same index
// in achievementLockedIcons.
extern std::array<Image, kAchievementCount> achievementIcons;
extern std::array<Image, kAchievementCount> achievementLockedIcons;

// ---- Fonts, textures, images ---------------------------------------------------------------
extern ImageFont normalFont;
// Left as the current font after a notice is drawn, so code that needs normalFont afterwards must
// set it again.
extern ImageFont bigFont;
extern unsigned int particleTexture;  // an OpenGL texture name; 0 when none
extern Texture metalTexture;
extern Texture zapTexture;
extern Texture blobTexture;
extern Texture skyTexture;
extern Image moreboxImage;
extern Image blobImage;
extern Image titleImage;
extern Image buttonImage;
extern Image buttonHighlightImage;
extern Image containerSidesImage;
extern Image containerSides2Image;
extern Image containerTopImage;
extern Image containerTop2Image;
extern Image leftArrowImage;
extern Image rightArrowImage;

// ---- Mesh templates (hidden; copied for every visible object) ------------------------------
extern TMesh logoMesh;
extern TMesh targetMesh;
extern TMesh boss1Mesh;
extern TMesh boss2Mesh;
extern TMesh borderMesh;
extern TMesh particleMesh;
extern TMesh shurikenMesh;
extern TMesh rocketMesh;
extern TMesh spawnedGruntMesh;
extern TMesh sphere4Mesh;
extern TMesh sphere16Mesh;
extern TMesh rescuableMesh;
extern TMesh shipMesh;
extern TMesh grunt1Mesh;
extern TMesh grunt2Mesh;
extern TMesh grunt3Mesh;
extern TMesh grunt4Mesh;
extern TMesh grunt5Mesh;
extern TMesh grunt6Mesh;
extern TMesh grunt7Mesh;
extern TMesh grunt8Mesh;
extern TMesh grunt9Mesh;
extern TMesh grunt10Mesh;
extern TMesh grunt11Mesh;
extern TMesh grunt12Mesh;
extern TMesh harvesterMesh;
extern TMesh crawlerMesh;
extern TMesh electrodeMesh;
extern TMesh evillauncherMesh;
extern TMesh fourwayMesh;
extern TMesh generatorMesh;
extern TMesh mineMesh;
extern TMesh minigunnerMesh;
extern TMesh orbiterMesh;
extern TMesh ringshotMesh;
extern TMesh spinnerMesh;
extern TMesh spreaderMesh;
extern TMesh tankMesh;
extern TMesh threewayMesh;
extern TMesh triplecrawlerMesh;
extern TMesh tripleringMesh;
extern TMesh bonusMesh;
extern TMesh zapMesh;
extern TMesh ringbulletMesh;
extern TMesh bulletMesh;

// ---- Sound effects and their channels ------------------------------------------------------
extern Sound zap2Sound;
// A channel belongs to the sound with the same name stem; only the naming links the two, so keep
// the pairs together.
extern Channel zap2Channel;
extern Sound pshotSound;
extern Channel pshotChannel;
extern Sound destroy11Sound;
extern Channel destroy11Channel;
extern Sound scoreupSound;
extern Channel scoreupChannel;
extern Sound oneupSound;
extern Channel oneupChannel;
extern Sound threewaySound;
extern Channel threewayChannel;
extern Sound scoreup2Sound;
extern Channel scoreup2Channel;
extern Sound oneup2Sound;
extern Channel oneup2Channel;
extern Sound threeway2Sound;
extern Channel threeway2Channel;
extern Sound invincibleSound;
extern Channel invincibleChannel;
extern Sound inv2Sound;
extern Channel inv2Channel;
extern Sound rescgetSound;
extern Channel rescgetChannel;
extern Sound perfectSound;
extern Channel perfectChannel;
extern Sound drumrollSound;
extern Channel drumrollChannel;
extern Sound bshotSound;
extern Channel bshotChannel;
extern Sound electricSound;
extern Channel electricChannel;
extern Sound rezinSound;
extern Channel rezinChannel;
extern Sound warpSound;
extern Channel warpChannel;
extern Sound laserSound;
extern Channel laserChannel;
extern Sound goverSound;
extern Channel goverChannel;
extern Sound gamecompleteSound;
extern Channel gamecompleteChannel;
extern Sound explosion2Sound;
extern Channel explosion2Channel;
extern Sound coolSound;
extern Channel coolChannel;
extern Sound multiSound;
extern Channel multiChannel;
extern Sound chinkSound;
extern Channel chinkChannel;
extern Sound endnoiseSound;
extern Channel endnoiseChannel;
extern Sound completeSound;
extern Channel completeChannel;
extern Sound errorbuzzSound;
extern Channel errorbuzzChannel;
extern Sound computerSound;
extern Channel computerChannel;
extern Sound cockpitAlarm3Sound;
extern Channel cockpitAlarm3Channel;

// ---- Music tracks (looping) and their channels ---------------------------------------------
extern Sound menuMusic;
extern Channel menuMusicChannel;
extern Sound strafingrunMusic;
extern Channel strafingrunMusicChannel;
extern Sound wndrflMusic;
extern Channel wndrflMusicChannel;
extern Sound towerOfOneMusic;
extern Channel towerOfOneMusicChannel;
extern Sound lifeIsPainMusic;
extern Channel lifeIsPainMusicChannel;
