/*
 * Runs the program from start to exit code: it opens the settings, then the display, plays the
 * intro, loads the assets, and hands control to the menu until that or the window ends it. The
 * steps communicate through globals such as the screen size, the scale factors and the logo mesh,
 * so their order matters: settings give the display its size, and the scale must follow that size.
 * Shutdown then closes the database, the scene, the graphics and the audio.
 */
#include "shell/startup.h"

#include <cstdio>

#include "frontend/menu.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/achievements.h"
#include "shell/backdrop.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/maincamera.h"
#include "shell/resources.h"
#include "shell/settings.h"

bool openSettings() {
  if (!openDatabase()) return false;
  if (!initDatabase()) {
    database->close();
    return false;
  }
  // Must come before parseAchievementFlags, which works from the achievements text read here.
  loadSetup();
  parseAchievementFlags();
  return true;
}

void computeScreenScale() {
  xScale = screenwidth / 800.0f;
  yScale = screenheight / 600.0f;
  scaleDifference = xScale - yScale;
}

bool adoptOpenedDisplaySize(int openedWidth, int openedHeight) {
  if (openedWidth <= 0 || openedHeight <= 0) return false;
  if (openedWidth == screenwidth && openedHeight == screenheight) return false;
  // Has to run before the two assignments below, while the globals still hold the size asked for.
  // If 1024 by 768 was asked for and 1920 by 1080 opened, saveSetup goes on storing 1024 by 768.
  setNextStartDisplay({screenwidth, screenheight, screendepth});
  screenwidth = openedWidth;
  screenheight = openedHeight;
  computeScreenScale();
  return true;
}

// Needs logoMesh and metalTexture to be loaded. The logo starts fully transparent and playIntro
// fades it in; the caller has to free the camera and the light.
IntroScene setupIntroScene() {
  IntroScene scene;
  scene.camera = CreateCamera();
  PositionEntity(scene.camera, 0, 0, -20);
  scene.light = CreateLight(1);
  PositionEntity(scene.light, 0, 0, -20);
  PositionEntity(logoMesh, 0, 0, 0);
  EntityTexture(logoMesh, metalTexture, 0, 0);
  EntityAlpha(logoMesh, 0);
  EntityShininess(logoMesh, 1.0f);
  return scene;
}

int playIntro(const std::function<void(int)>& eachFrame) {
  int frames = 0;
  float t = 0;
  while (t < 2.0f) {
    RenderWorld();
    // The sum of the float steps is still just under 2 after 200 frames, so an unskipped intro
    // lasts 201, and the loading text first appears in frame 101.
    t = t + 0.01f;
    // The logo tilts by up to 10 degrees: t = 0.9 gives the sine of 90 and so the full tilt, and t
    // = 1.8 brings it level again.
    RotateEntity(logoMesh, static_cast<float>(10 * sinDegrees(100 * t)), 0, 0);
    EntityAlpha(logoMesh, t);
    if (t >= 1) {
      begin2D();
      setFont(bigFont);
      setScale(0.35f * xScale, 0.35f * yScale);
      drawTextCentred("Loading...", static_cast<float>(graphicsWidth() / 2), 400 * yScale, 1);
      end2D();
    }
    // A skip jumps to 1.5 instead of ending, which leaves 51 more frames with the loading text. It
    // also sets t back when it is already past 1.5. The checks stop at the first hit, so a second
    // key pressed in the same frame is taken by the next one and restarts those 51.
    if (keyHit(32) || keyHit(27) || mouseHit(1)) t = 1.5f;
    ++frames;
    if (eachFrame) eachFrame(frames);
    presentFrame(-1);
    // A close request is left for the top-level loop, which then ends the program at once.
    if (closeRequestPending()) break;
  }
  return frames;
}

void clearWarpStars() {
  warpStarActive.fill(0);
  warpStarRed.fill(0);
  warpStarGreen.fill(0);
  warpStarBlue.fill(0);
  warpStarX.fill(0);
  warpStarY.fill(0);
  warpStarDistance.fill(0);
  warpStarAngle.fill(0);
  warpStarSpeed.fill(0);
  warpStarSpare.fill(0);
}

void buildMenuSky() {
  skyTexture = LoadTexture("images/spacesky1.bmp", 1);
  // Paired by index with alphas, so the 0.6 belongs to skySphere3.
  TMesh* spheres[] = {&skySphere1, &skySphere2, &skySphere3};
  const float alphas[] = {0.5f, 0.3f, 0.6f};
  for (int i = 0; i < 3; ++i) {
    *spheres[i] = CreateSphere(16);
    EntityTexture(*spheres[i], skyTexture);
    EntityBlend(*spheres[i], BLEND_ADD);
    EntityAlpha(*spheres[i], alphas[i]);
    EntityFX(*spheres[i], FX_FULLBRIGHT);
  }
  ScaleEntity(skySphere3, 100, 100, 100);
  ScaleEntity(skySphere2, 60, 60, 60);
  ScaleEntity(skySphere1, 3000, 2000, 2000);
  PositionEntity(skySphere1, 0, 0, 0);
  PositionEntity(skySphere2, 0, 0, 0);
  PositionEntity(skySphere3, 0, 0, 0);
  // Flipping turns the faces inward, so the spheres are visible from inside.
  FlipMesh(skySphere3);
  FlipMesh(skySphere1);
  FlipMesh(skySphere2);
}

// Both spheres must exist already, so mainProgram calls this after its loading steps. They are
// left hidden.
void setupBackgroundSpheres() {
  EntityAlpha(bgSphere1, 0.1f);
  EntityBlend(bgSphere1, BLEND_ADD);
  ScaleEntity(bgSphere1, 1500, 1500, 1500);
  FlipMesh(bgSphere1);
  EntityAlpha(bgSphere2, 0.8f);
  EntityBlend(bgSphere2, BLEND_ADD);
  ScaleEntity(bgSphere2, 1100, 1100, 1100);
  FlipMesh(bgSphere2);
  EntityColor(bgSphere1, 0, 255, 255);
  EntityColor(bgSphere2, 0, 255, 255);
  HideEntity(bgSphere1);
  HideEntity(bgSphere2);
}

std::shared_ptr<menu> createFrontEnd() {
  // A button held to skip the intro, a click or key that came with its last frame, or one made while
  // the game loaded, would otherwise press whatever main-screen button lies under the pointer, or
  // pause a game started at once. A button held through this reads as up until let go and pressed
  // again.
  dropPendingInput();
  return menu::Create();
}

void runTopLevelLoop() {
  auto frontEnd = createFrontEnd();
  int r = 0;
  do {
    // Update runs before the window is asked, so a close request left over from the intro still
    // lets one menu frame run.
    r = frontEnd->Update();
    if (appTerminate() != 0) r = 1;
  } while (r == 0);
}

// Saves nothing itself: once the database is closed here, saveSetup can only report a failure.
// Also used when no window could be opened.
void shutdownProgram() {
  if (database) database->close();
  ClearWorld(true, true, true);
  endGraphics();
  showMouse();
  shutdownAudio();
}

int mainProgram() {
  // Must precede the font loads below, which use "incbin::" names.
  registerBuiltInFiles();
  ruzirurevozidoInit();
  setAudioDriver("DirectSound");
  setWindowTitle("Prismbolt - Quillmoor 2009");
  createScoreTokenizer();
  // Fails before a display is opened, so only the audio needs shutting down.
  if (!openSettings()) {
    shutdownAudio();
    return 1;
  }
  graphicsModeList.clear();
  buildGraphicsModeList();
  seedRandom(systemMillis());
  setupLevelFiles();
  computeScreenScale();
  // Without a window nobody sees the game: only tests run on the null display, and they choose it.
  if (Graphics3D(screenwidth, screenheight, 32, screendepth, 60) != 1 && !nullDisplayChosen()) {
    std::fprintf(stderr, "prismbolt: no window could be opened; the game needs a display (DISPLAY).\n");
    shutdownProgram();
    return 1;
  }
  adoptOpenedDisplaySize(graphicsWidth(), graphicsHeight());

  normalFont = loadImageFont("incbin::QM01.TTF", 20, 5);
  bigFont = loadImageFont("incbin::QM01.TTF", 40, 5);
  setFont(normalFont);
  loadIntroResources();

  IntroScene intro = setupIntroScene();
  playIntro();

  FreeEntity(intro.light);
  // playIntro leaves its own scale and the big font set; this and the next line restore the normal
  // ones.
  setScale(1, 1);
  setFont(normalFont);
  autoMidHandle(true);
  setMaskColor(0, 0, 0);
  loadBlobResources();
  loadModels();
  FreeEntity(intro.camera);
  mainLight = CreateLight(1);
  recreateMainCamera();
  buildAchievementTables();
  loadAchievementIcons();
  achievementNotices.clear();
  loadMenuImages();
  loadSounds();
  clearWarpStars();
  joyCount = joystickCount();
  createStars();
  createFlowField();
  hideMouse();
  buildMenuSky();
  setupBackgroundSpheres();
  gameConfig = loadConfig();
  buildScoreServerPage();

  runTopLevelLoop();
  shutdownProgram();
  return 0;
}
