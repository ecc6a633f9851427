// Frame cost of the scene kit on this machine's renderer: RenderWorld with 500 mesh copies, and the
// additive quad batch with 20,000 quads. Needs an X display (xvfb-run -a -s "-screen 0 1024x768x24").
#include <GL/glew.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/particles.h"
#include "platform/scene.h"

namespace {

// Opens the window on the first call only: ok starts at -1 and then keeps the result, so later
// benchmarks share the one window and a failed attempt is not repeated. Only a result of 1 counts
// as success.
bool openDisplay() {
  static int ok = -1;
  if (ok < 0) {
    setWindowTitle("scene bench");
    ok = Graphics3D(800, 600, 32, 7, 60);
    if (ok) std::printf("GL renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  }
  return ok == 1;
}

// The game's view: orthographic over the 800 x 600 arena, one directional and one point light.
void gameScene() {
  // The library may call a benchmark function several times, so each call starts from an empty
  // world.
  ClearWorld();
  Entity cam = CreateCamera();
  CameraRange(cam, 1, 4000);
  CameraProjMode(cam, 2);
  CameraZoom(cam, 0.0025f);
  // The camera sits over the arena's middle; scene y points up, so arena y 0 to 600 becomes 0 to
  // -600.
  PositionEntity(cam, 400, -300, -400);
  CreateLight(1);
  Entity point = CreateLight(2);
  PositionEntity(point, 400, -300, -100);
}

// additiveEvery: every n-th copy is additive and half transparent (0: none).
void meshCopies(benchmark::State& state, int segments, int additiveEvery) {
  if (!openDisplay()) {
    state.SkipWithError("no GL context");
    return;
  }
  gameScene();
  Entity tmpl = segments ? CreateSphere(segments) : CreateCube();
  // The template only supplies the mesh; hidden, it adds no 501st object to the frame.
  HideEntity(tmpl);
  const int copies = 500;
  for (int i = 0; i < copies; ++i) {
    Entity c = CopyMesh(tmpl);
    ScaleEntity(c, 12, 9, 12);
    EntityColor(c, 150, 150, float(i % 255));
    EntityShininess(c, 1);
    // Spreads the copies over x 20 to 779 and y -20 to -579: copy 21 gets x 20 + 777 % 760 = 37
    // and y -(20 + 1113 % 560) = -573.
    PositionEntity(c, float(20 + (i * 37) % 760), -float(20 + (i * 53) % 560), 0);
    // The zero test comes first because i % 0 is undefined. With 2, the even copies are additive:
    // 250 of the 500.
    if (additiveEvery && i % additiveEvery == 0) {
      EntityBlend(c, 3);
      EntityAlpha(c, 0.5f);
      EntityFX(c, 1);
    }
  }
  RenderWorld();  // uploads once
  glFinish();
  for (auto _ : state) {
    RenderWorld();
    // GL queues its commands, so without this wait the loop could time the submission and leave
    // out the drawing.
    glFinish();
  }
  state.counters["triangles"] = double(CountTriangles(tmpl)) * copies;
  ClearWorld();
}

void BM_RenderWorld500Copies(benchmark::State& state) {
  meshCopies(state, int(state.range(0)), 0);
}
// Argument: sphere segments (0: a cube). 12, 48, 224 and 960 triangles a copy.
BENCHMARK(BM_RenderWorld500Copies)->Arg(0)->Arg(4)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_RenderWorld500CopiesHalfAdditive(benchmark::State& state) {
  meshCopies(state, int(state.range(0)), 2);
}
BENCHMARK(BM_RenderWorld500CopiesHalfAdditive)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The game's own models, as the asset generator wrote them beside the executable (build/bin/models).
void BM_RenderWorld500GameModels(benchmark::State& state) {
  if (!openDisplay()) {
    state.SkipWithError("no GL context");
    return;
  }
  char exe[4096] = {};
  // readlink adds no terminator, so the string below takes its length from n. If the call fails,
  // dir ends up as "../bin/models/", relative to the working directory.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string dir = n > 0 ? std::string(exe, std::size_t(n)) : std::string();
  dir = dir.substr(0, dir.find_last_of('/') + 1) + "../bin/models/";
  gameScene();
  std::vector<Entity> templates;
  for (const char* name :
       {"grunt1", "grunt3", "grunt6", "tank", "spinner", "rescuable", "bullet", "particle"}) {
    Entity t = LoadMesh(dir + name + ".b3d");
    // A model without triangles is taken as not built; the templates loaded before it are dropped
    // before returning.
    if (CountTriangles(t) == 0) {
      state.SkipWithError("models not built (cmake --build <dir> --target assets)");
      ClearWorld();
      return;
    }
    HideEntity(t);
    templates.push_back(t);
  }
  int vertices = 0, triangles = 0;
  for (int i = 0; i < 500; ++i) {
    // The eight models take turns: 500 = 62 * 8 + 4, so the first four get 63 copies and the
    // others 62. Their sizes differ, hence the sums per copy.
    Entity c = CopyMesh(templates[std::size_t(i) % templates.size()]);
    vertices += CountVertices(c);
    triangles += CountTriangles(c);
    ScaleEntity(c, 12, 12, 12);
    EntityShininess(c, 1);
    RotateEntity(c, float(i % 40) - 20, 0, float(i * 7 % 360));
    PositionEntity(c, float(20 + (i * 37) % 760), -float(20 + (i * 53) % 560), 0);
  }
  RenderWorld();
  glFinish();
  for (auto _ : state) {
    RenderWorld();
    glFinish();
  }
  state.counters["vertices"] = vertices;
  state.counters["triangles"] = triangles;
  ClearWorld();
}
BENCHMARK(BM_RenderWorld500GameModels)->Unit(benchmark::kMillisecond);

void BM_QuadBatch20000(benchmark::State& state) {
  if (!openDisplay()) {
    state.SkipWithError("no GL context");
    return;
  }
  gameScene();
  RenderWorld();
  GLuint tex = 0;
  unsigned char pixels[64 * 64 * 4];
  for (int i = 0; i < 64 * 64; ++i) {
    pixels[4 * i] = pixels[4 * i + 1] = pixels[4 * i + 2] = 255;
    pixels[4 * i + 3] = std::uint8_t(i % 256);
  }
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const int quads = 20000;
  const float size = float(state.range(0));
  int frame = 0;
  for (auto _ : state) {
    // As a spark does: a colour, then four corners turned by its angle, every frame.
    quadBatchBegin(tex);
    for (int i = 0; i < quads; ++i) {
      // Each frame moves every quad one unit right, wrapping at 800, so the vertices change from
      // frame to frame.
      float cx = float((i * 37 + frame) % 800), cy = -float((i * 53) % 600);
      // 0.0174533 is pi / 180: quad i is turned by i + frame degrees.
      float rot = float(i + frame) * 0.0174533f;
      // The last value falls from 1.5 to 1.5 - 37 * 0.04 = 0.02 and never reaches zero.
      quadBatchColor(255, float(i % 200), 0, 1.5f - float(i % 38) * 0.04f);
      for (int k = 0; k < 4; ++k) {
        // The corners lie at 135, 225, 315 and 405 degrees plus the turn. size is the distance
        // from centre to corner, so 5 gives a side of about 7.1.
        float a = rot + 2.3561945f + float(k) * 1.5707963f;
        quadBatchVertex(k == 0 || k == 3 ? 0.2f : 0.0f, k < 2 ? 0.2f : 0.0f, cx + size * std::cos(a),
                        cy + size * std::sin(a), 0);
      }
    }
    quadBatchEnd();
    glFinish();
    ++frame;
  }
  // The texture was made with plain GL calls, outside the scene, so it is deleted by hand.
  glDeleteTextures(1, &tex);
  ClearWorld();
}
BENCHMARK(BM_QuadBatch20000)->Arg(5)->Arg(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
