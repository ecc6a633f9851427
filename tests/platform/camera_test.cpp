#include <gtest/gtest.h>

#include "platform/scene.h"

namespace {

class Camera : public ::testing::Test {
 protected:
  void SetUp() override { ClearWorld(); }
  void TearDown() override { ClearWorld(); }

  // The game's camera: orthographic, above the arena's centre, looking along +z.
  Entity gameCamera(float zoom) {
    Entity cam = CreateCamera();
    CameraRange(cam, 1, 4000);
    CameraProjMode(cam, 2);
    CameraZoom(cam, zoom);
    PositionEntity(cam, 400, -300, -400);
    return cam;
  }
};

struct Display {
  int w, h;
};

TEST_F(Camera, ArenaCornersFillFourThreeDisplays) {
  for (Display d : {Display{800, 600}, Display{1024, 768}}) {
    SCOPED_TRACE(d.w);
    Entity cam = gameCamera(0.0025f);
    ScreenPoint tl = cameraProject(cam, 0, 0, 0, d.w, d.h);       // arena (0, 0)
    ScreenPoint br = cameraProject(cam, 800, -600, 0, d.w, d.h);  // arena (800, 600)
    EXPECT_NEAR(tl.x, 0, 1e-2);
    EXPECT_NEAR(tl.y, 0, 1e-2);
    EXPECT_NEAR(br.x, d.w, 1e-2);
    EXPECT_NEAR(br.y, d.h, 1e-2);
    EXPECT_TRUE(tl.inFront);
    // Orthographic: depth does not move a point on the screen.
    ScreenPoint deep = cameraProject(cam, 800, -600, 2000, d.w, d.h);
    EXPECT_NEAR(deep.x, br.x, 1e-2);
    EXPECT_GT(deep.depth, br.depth);
    FreeEntity(cam);
  }
}

TEST_F(Camera, WideDisplaysShowTheWholeArenaInside) {
  Entity cam = gameCamera(0.0018f);
  ScreenPoint tl = cameraProject(cam, 0, 0, 0, 1920, 1080);
  ScreenPoint br = cameraProject(cam, 800, -600, 0, 1920, 1080);
  EXPECT_GT(tl.x, 0);
  EXPECT_GT(tl.y, 0);
  EXPECT_LT(br.x, 1920);
  EXPECT_LT(br.y, 1080);
  // 2 / 0.0018 world units across 1920 pixels, centred.
  EXPECT_NEAR(br.x - tl.x, 800 * 1920 * 0.0018f / 2, 0.05);
  EXPECT_NEAR((tl.x + br.x) / 2, 960, 1e-2);
  EXPECT_NEAR((tl.y + br.y) / 2, 540, 1e-2);
}

TEST_F(Camera, TurningTowardTheArenaCentreKeepsTheView) {
  Entity cam = gameCamera(0.0025f);
  Entity target = CreateSphere(4);
  PositionEntity(target, 400, -300, 0);
  PointEntity(cam, target);
  ScreenPoint c = cameraProject(cam, 400, -300, 0, 800, 600);
  EXPECT_NEAR(c.x, 400, 1e-2);
  EXPECT_NEAR(c.y, 300, 1e-2);
  // A drifted target turns the camera a little: the centre moves the other way.
  PositionEntity(target, 420, -300, 0);
  PointEntity(cam, target);
  EXPECT_LT(cameraProject(cam, 400, -300, 0, 800, 600).x, 400);
}

TEST_F(Camera, PerspectiveZoomOneIsANinetyDegreeField) {
  Entity cam = CreateCamera();
  ScreenPoint edge = cameraProject(cam, 10, 0, 10, 800, 600);
  EXPECT_NEAR(edge.x, 800, 1e-2);
  EXPECT_NEAR(edge.y, 300, 1e-2);
  CameraZoom(cam, 2);
  EXPECT_NEAR(cameraProject(cam, 5, 0, 10, 800, 600).x, 800, 1e-2);  // zoom 2 halves the field
  // Vertical field follows the display's shape.
  CameraZoom(cam, 1);
  EXPECT_NEAR(cameraProject(cam, 0, 7.5f, 10, 800, 600).y, 0, 1e-2);
  EXPECT_FALSE(cameraProject(cam, 0, 0, -5, 800, 600).inFront);    // behind the camera
  EXPECT_FALSE(cameraProject(cam, 0, 0, 2000, 800, 600).inFront);  // past the far range
  EXPECT_TRUE(cameraProject(cam, 0, 0, 500, 800, 600).inFront);
}

TEST_F(Camera, ProjectionOfANonCameraIsIdentity) {
  Entity pivot = CreatePivot();
  Mat4 m = cameraProjection(pivot, 800, 600);
  EXPECT_FLOAT_EQ(m.m[0], 1);
  EXPECT_FLOAT_EQ(m.m[5], 1);
  EXPECT_FALSE(cameraProject(pivot, 0, 0, 0, 800, 600).inFront);
}

}  // namespace
