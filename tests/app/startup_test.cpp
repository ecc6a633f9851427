/*
 * Checks the start-up steps one by one: screen scale and camera zoom, the settings file, the main
 * camera, the backdrop, the model templates and the size of the opened display. The tests share
 * the shell's global variables instead of passing values, so several put back what they changed or
 * free what they made. Width and height feed the scales and the zoom through computeScreenScale,
 * which therefore has to run after a size is set and before anything derived from it is read.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/perlin.h"
#include "frontend/vehicle.h"
#include "platform/display.h"
#include "platform/scene.h"
#include "shell/backdrop.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/maincamera.h"
#include "shell/resources.h"
#include "shell/settings.h"
#include "tests/shell/temp_folder.h"

namespace {

TEST(CameraZoom, FourByThreeOrTallerGetsTheCloserZoom) {
  struct Case {
    int w, h;
    float zoom;
  };
  // The zoom follows the shape of the screen, not its resolution: 1280 by 1024 (1.25) and 1024 by
  // 768 (1.33) get 0.0025, while 1280 by 800 (1.6) already gets 0.0018.
  const Case cases[] = {{800, 600, 0.0025f},  {1024, 768, 0.0025f}, {1280, 1024, 0.0025f},
                        {1280, 800, 0.0018f}, {1280, 720, 0.0018f}, {1920, 1080, 0.0018f},
                        {1440, 900, 0.0018f}, {600, 800, 0.0025f}};
  for (const auto& c : cases) {
    screenwidth = c.w;
    screenheight = c.h;
    computeScreenScale();
    EXPECT_EQ(mainCameraZoom(), c.zoom) << c.w << "x" << c.h;
  }
  // Leaves the globals at 800 by 600, the size at which both scales are exactly 1.
  screenwidth = 800;
  screenheight = 600;
  computeScreenScale();
  EXPECT_EQ(xScale, 1.0f);
  EXPECT_EQ(yScale, 1.0f);
}

TEST(OpenSettings, FirstStartInTheProgramFolderCreatesTheFile) {
  TempFolder folder;
  std::filesystem::path back = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  // Values that differ from the expected ones, so the checks below pass only if openSettings
  // really overwrites them.
  screenwidth = 0;
  achievements = "1";
  achievementFlags.fill(1);
  ASSERT_TRUE(openSettings());
  EXPECT_TRUE(std::filesystem::exists(folder.file("PB3D.dtb")));
  computeScreenScale();
  EXPECT_EQ(screenwidth, 800);
  EXPECT_EQ(screenheight, 600);
  EXPECT_EQ(screendepth, 1);
  EXPECT_EQ(xScale, 1.0f);
  EXPECT_EQ(yScale, 1.0f);
  for (int flag : achievementFlags) EXPECT_EQ(flag, 0);
  database->close();
  database.reset();
  // The working directory belongs to the whole process, so later tests need it put back.
  std::filesystem::current_path(back);
}

TEST(MainCamera, RecreatedOrthographicAndFreesTheOld) {
  screenwidth = 1920;
  screenheight = 1080;
  computeScreenScale();
  recreateMainCamera();
  // Keeps the old handle, because the second call replaces mainCamera and the first camera could
  // not be checked otherwise.
  TCamera first = mainCamera;
  recreateMainCamera();
  EXPECT_FALSE(entityAlive(first));
  const EntityData* cam = entityData(mainCamera);
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->projMode, PROJ_ORTHO);
  EXPECT_EQ(cam->zoom, 0.0018f);
  EXPECT_EQ(cam->rangeNear, 1);
  EXPECT_EQ(cam->rangeFar, 4000);
  FreeEntity(mainCamera);
}

TEST(Backdrop, SkyShownGameSpheresHidden) {
  bgSphere1 = CreateSphere(8);
  bgSphere2 = CreateSphere(8);
  buildMenuSky();
  setupBackgroundSpheres();
  struct Case {
    TMesh mesh;
    float alpha, sx, sy;
  };
  const Case sky[] = {
      {skySphere1, 0.5f, 3000, 2000}, {skySphere2, 0.3f, 60, 60}, {skySphere3, 0.6f, 100, 100}};
  for (const auto& c : sky) {
    const EntityData* d = entityData(c.mesh);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(entityVisible(c.mesh));
    EXPECT_EQ(d->alpha, c.alpha);
    EXPECT_EQ(d->blend, BLEND_ADD);
    EXPECT_EQ(d->fx, FX_FULLBRIGHT);
    EXPECT_EQ(d->sx, c.sx);
    EXPECT_EQ(d->sy, c.sy);
  }
  const EntityData* bg1 = entityData(bgSphere1);
  const EntityData* bg2 = entityData(bgSphere2);
  EXPECT_FALSE(entityVisible(bgSphere1));
  EXPECT_FALSE(entityVisible(bgSphere2));
  EXPECT_EQ(bg1->alpha, 0.1f);
  EXPECT_EQ(bg2->alpha, 0.8f);
  EXPECT_EQ(bg1->sx, 1500);
  EXPECT_EQ(bg2->sz, 1100);
  EXPECT_EQ(bg1->r, 0);
  EXPECT_EQ(bg2->g, 255);
  EXPECT_EQ(bg1->px + bg1->py + bg1->pz, 0);
  // Goes through pointers so that FreeEntity is given the global handles themselves, not copies.
  for (TMesh* m : {&skySphere1, &skySphere2, &skySphere3, &bgSphere1, &bgSphere2}) FreeEntity(*m);
}

TEST(Backdrop, HundredStarsAndTheGridSize) {
  createStars();
  EXPECT_EQ(starList.size(), 100u);
  createFlowField();
  EXPECT_EQ(flowFieldColumns, 41);
  EXPECT_EQ(flowFieldRows, 41);
  // Must stop the test on failure, since the next line indexes row 40, the last of 41.
  ASSERT_EQ(vehicleGrid.size(), 41u);
  EXPECT_EQ(vehicleGrid[40].size(), 41u);
  starList.clear();
}

TEST(Backdrop, StartUpMakesTheNoiseAndEveryCell) {
  createFlowField();
  ASSERT_TRUE(perlinNoise);
  EXPECT_EQ(perlinNoise->NoiseSizeX, 10);
  EXPECT_EQ(perlinNoise->NoiseSizeY, 10);
  ASSERT_EQ(vehicleGrid.size(), 41u);
  for (int i = 0; i < 41; ++i) {
    ASSERT_EQ(vehicleGrid[i].size(), 41u);
    for (int j = 0; j < 41; ++j) {
      ASSERT_TRUE(vehicleGrid[i][j]);
      // The first index is the row and the second the column, 6 units apart: cell [2][5] lies at x
      // 30, y 12.
      EXPECT_EQ(vehicleGrid[i][j]->x, j * 6);
      EXPECT_EQ(vehicleGrid[i][j]->y, i * 6);
    }
  }
}

TEST(Models, MissingFilesLoadEmptyAndEveryTemplateIsHidden) {
  logoMesh = CreateSphere(4);
  loadModels();  // no models/ folder here
  // A missing file still gives a live entity, only one without surfaces, so the handle stays
  // usable.
  EXPECT_TRUE(entityAlive(shipMesh));
  EXPECT_EQ(CountSurfaces(shipMesh), 0);
  EXPECT_GT(CountSurfaces(sphere16Mesh), 0);
  for (TMesh m : {targetMesh, sphere4Mesh, sphere16Mesh, grunt12Mesh, bulletMesh, bgSphere2, logoMesh})
    EXPECT_FALSE(entityVisible(m));
  EXPECT_NE(bgSphere1, bgSphere2);
  EXPECT_NE(spawnedGruntMesh, grunt1Mesh);
  ClearWorld(true, true, true);
}

}  // namespace

TEST(OpenedDisplay, ADesktopFallbackLaysOutForTheOpenSizeAndKeepsTheSettingAskedFor) {
  applyDefaultSettings();  // 800 by 600, full screen
  computeScreenScale();
  // False means nothing changed: the opened size already equals the current one.
  EXPECT_FALSE(adoptOpenedDisplaySize(800, 600));
  EXPECT_FALSE(adoptOpenedDisplaySize(0, 0)) << "no display: nothing to adopt";
  EXPECT_EQ(xScale, 1.0f);

  ASSERT_TRUE(adoptOpenedDisplaySize(1024, 768));
  EXPECT_EQ(screenwidth, 1024);
  EXPECT_EQ(screenheight, 768);
  // 1024 / 800 and 768 / 600 are both 1.28.
  EXPECT_FLOAT_EQ(xScale, 1.28f);
  EXPECT_FLOAT_EQ(yScale, 1.28f);
  // The size asked for is kept apart from screenwidth and screenheight, so the next start asks for
  // 800 by 600 again.
  const startDisplay stored = nextStartDisplay();
  EXPECT_EQ(stored.width, 800);
  EXPECT_EQ(stored.height, 600);
  EXPECT_EQ(stored.depth, 1);

  applyDefaultSettings();
  computeScreenScale();
}
