// Every asset file the game loads exists after the build and loads through the platform's own
// loaders into something non-empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/scene.h"
#include "tests/assets/asset_dir.h"

namespace {

// Builds one list of asset paths, each with the loader that reads it and the flags to pass, and
// runs two tests over it. The first test counts entries by group and opens no file. The second
// resolves each path with assetPath, loads it through the matching loader and checks that the
// result has some size. Both tests take their entries from everyAsset, so a new asset belongs in
// that list, and the expected counts change with it when it is a model, an achievement icon or a
// sound.
enum class Loader { Mesh, Texture, Pixmap, Image, Sound, Music };

struct Asset {
  std::string path;
  Loader loader;
  // Handed unchanged to LoadTexture, loadImage or loadSound. The Mesh and Pixmap cases ignore it,
  // so their entries carry 0.
  int flags;
};

std::vector<Asset> everyAsset() {
  std::vector<Asset> list;
  for (const char* m :
       {"target",    "49boss2",  "bigboss",       "border",     "particle",  "shuriken",     "rocket",
        "rescuable", "pbship",   "harvester",     "crawler",    "electrode", "evillauncher", "fourway",
        "generator", "mine",     "minigunner",    "orbiter",    "ringshot",  "spinner",      "spreader",
        "tank",      "threeway", "triplecrawler", "triplering", "bonus",     "zap",          "ringbullet",
        "bullet",    "bgsphere", "qmlogo"})
    list.push_back({std::string("models/") + m + ".b3d", Loader::Mesh, 0});
  // Numbering starts at 1, giving models/grunt1.b3d to models/grunt12.b3d. With the 31 names above
  // that makes the 43 models the count test expects.
  for (int i = 1; i <= 12; i++)
    list.push_back({"models/grunt" + std::to_string(i) + ".b3d", Loader::Mesh, 0});
  list.push_back({"images/particletextures.png", Loader::Pixmap, 0});
  list.push_back({"images/metaltex.png", Loader::Texture, 64});
  list.push_back({"images/zap.png", Loader::Texture, 1});
  // Not the same path as images/blob.bmp below: this one is read as a texture, the other as an
  // image.
  list.push_back({"blob.bmp", Loader::Texture, 1});
  list.push_back({"images/spacesky1.bmp", Loader::Texture, 1});
  list.push_back({"images/morebox.png", Loader::Image, -1});
  list.push_back({"images/blob.bmp", Loader::Image, -1});
  list.push_back({"images/title copy.png", Loader::Image, 7});
  for (const char* i : {"menubutton", "buttonhighlight", "containersides", "containersides2", "containertop",
                        "containertop2", "leftarrowbutton", "rightarrowbutton"})
    list.push_back({std::string("images/") + i + ".png", Loader::Image, -1});
  // Twenty letters with two files each: 'A' adds ach/A1.png and ach/A2.png, and the whole loop
  // adds 40 entries.
  for (char c = 'A'; c <= 'T'; c++) {
    list.push_back({std::string("ach/") + c + "1.png", Loader::Image, 7});
    list.push_back({std::string("ach/") + c + "2.png", Loader::Image, 7});
  }
  for (const char* s :
       {"zap2.wav",         "pshot.wav",      "destroy11.wav", "scoreup.wav",   "oneup.wav",
        "threeway.wav",     "scoreup2.wav",   "oneup2.wav",    "threeway2.wav", "invincible.wav",
        "inv2.wav",         "rescget.wav",    "perfect.wav",   "drumroll.wav",  "bshot.wav",
        "electric.wav",     "rezin.wav",      "warp.ogg",      "laser.wav",     "gover.wav",
        "gamecomplete.wav", "Explosion2.wav", "cool.wav",      "multi.wav",     "chink.wav",
        "endnoise.wav",     "complete.wav",   "errorbuzz.wav", "computer.wav",  "CockpitAlarm3.wav"})
    list.push_back({std::string("sfx/") + s, Loader::Sound, 0});
  for (const char* s :
       {"Abnormal Perfection.ogg", "strafingrun.ogg", "wndrfl.ogg", "TowerOfOne.ogg", "LifeISPain.ogg"})
    list.push_back({std::string("sfx/") + s, Loader::Music, 1});
  return list;
}

TEST(AssetFiles, TheListIsTheGamesWholeSet) {
  std::vector<Asset> all = everyAsset();
  int models = 0, icons = 0, sounds = 0;
  for (const Asset& a : all) {
    models += a.loader == Loader::Mesh;
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    icons += a.path.rfind("ach/", 0) == 0;
    sounds += a.loader == Loader::Sound || a.loader == Loader::Music;
  }
  EXPECT_EQ(models, 43);
  EXPECT_EQ(icons, 40);
  // 30 effects plus 5 music tracks.
  EXPECT_EQ(sounds, 35);
}

TEST(AssetFiles, EveryFileLoadsNonEmpty) {
  SKIP_WITHOUT_ASSETS();
  for (const Asset& a : everyAsset()) {
    SCOPED_TRACE(a.path);
    const std::string path = assetPath(a.path);
    switch (a.loader) {
      case Loader::Mesh: {
        Entity mesh = LoadMesh(path);
        // EXPECT_GT records a failure without returning, so the entity is still freed.
        EXPECT_GT(CountTriangles(mesh), 0);
        FreeEntity(mesh);
        break;
      }
      case Loader::Texture: {
        Texture t = LoadTexture(path, a.flags);
        EXPECT_GT(TextureWidth(t), 0);
        EXPECT_GT(TextureHeight(t), 0);
        FreeTexture(t);
        break;
      }
      case Loader::Pixmap:
        EXPECT_GT(pixmapWidth(loadPixmap(path)), 0);
        break;
      case Loader::Image: {
        Image image = loadImage(path, a.flags);
        EXPECT_GT(imageWidth(image), 0);
        EXPECT_GT(imageHeight(image), 0);
        break;
      }
      case Loader::Sound:
      case Loader::Music: {
        Sound s = loadSound(path, a.flags);
        // Stops the whole test on a sound that did not load, before soundLength is asked about it;
        // later entries are then not checked.
        ASSERT_TRUE(s);
        EXPECT_GT(soundLength(s), 0.0);
        if (a.loader == Loader::Music) {
          EXPECT_GE(soundLength(s), 60.0);
          EXPECT_TRUE(soundLoops(s));
        }
        break;
      }
    }
  }
}

}  // namespace
