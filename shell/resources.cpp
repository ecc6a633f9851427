/*
 * Fills the shared globals with the game's textures, images, meshes and sounds, and restarts
 * sounds on their channels. Tables tie the address of each sound, channel and mesh global to a
 * file name, and loadSounds and loadModels walk them, writing through the pointers.
 * loadIntroResources has to run before loadModels, which also hides the logo mesh loaded there.
 * playSoundOnChannel relies on the channels set up by loadSounds: the handle passed in decides
 * whether the music or the sound setting applies.
 */
#include "shell/resources.h"

#include <string>

#include "platform/draw2d.h"
#include "platform/embedded.h"
#include "platform/scene.h"
#include "platform/stream.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

// Points at the globals rather than holding handles, so the tables can be built before anything is
// loaded and the loaders can assign through them.
struct SoundSlot {
  Sound* sound;
  Channel* channel;
  const char* file;
};

// A row here is enough to have an effect loaded and its channel given a placeholder; playback then
// follows the sound setting.
const SoundSlot kEffects[] = {
    {&zap2Sound, &zap2Channel, "sfx/zap2.wav"},
    {&pshotSound, &pshotChannel, "sfx/pshot.wav"},
    {&destroy11Sound, &destroy11Channel, "sfx/destroy11.wav"},
    {&scoreupSound, &scoreupChannel, "sfx/scoreup.wav"},
    {&oneupSound, &oneupChannel, "sfx/oneup.wav"},
    {&threewaySound, &threewayChannel, "sfx/threeway.wav"},
    {&scoreup2Sound, &scoreup2Channel, "sfx/scoreup2.wav"},
    {&oneup2Sound, &oneup2Channel, "sfx/oneup2.wav"},
    {&threeway2Sound, &threeway2Channel, "sfx/threeway2.wav"},
    {&invincibleSound, &invincibleChannel, "sfx/invincible.wav"},
    {&inv2Sound, &inv2Channel, "sfx/inv2.wav"},
    {&rescgetSound, &rescgetChannel, "sfx/rescget.wav"},
    {&perfectSound, &perfectChannel, "sfx/perfect.wav"},
    {&drumrollSound, &drumrollChannel, "sfx/drumroll.wav"},
    {&bshotSound, &bshotChannel, "sfx/bshot.wav"},
    {&electricSound, &electricChannel, "sfx/electric.wav"},
    {&rezinSound, &rezinChannel, "sfx/rezin.wav"},
    {&warpSound, &warpChannel, "sfx/warp.ogg"},
    {&laserSound, &laserChannel, "sfx/laser.wav"},
    {&goverSound, &goverChannel, "sfx/gover.wav"},
    {&gamecompleteSound, &gamecompleteChannel, "sfx/gamecomplete.wav"},
    {&explosion2Sound, &explosion2Channel, "sfx/Explosion2.wav"},
    {&coolSound, &coolChannel, "sfx/cool.wav"},
    {&multiSound, &multiChannel, "sfx/multi.wav"},
    {&chinkSound, &chinkChannel, "sfx/chink.wav"},
    {&endnoiseSound, &endnoiseChannel, "sfx/endnoise.wav"},
    {&completeSound, &completeChannel, "sfx/complete.wav"},
    {&errorbuzzSound, &errorbuzzChannel, "sfx/errorbuzz.wav"},
    {&computerSound, &computerChannel, "sfx/computer.wav"},
    {&cockpitAlarm3Sound, &cockpitAlarm3Channel, "sfx/CockpitAlarm3.wav"},
};

// A new track needs its channel added to isMusicChannel as well as a row here, or it would be
// switched by the sound setting instead of the music setting.
const SoundSlot kMusic[] = {
    {&menuMusic, &menuMusicChannel, "sfx/Abnormal Perfection.ogg"},
    {&strafingrunMusic, &strafingrunMusicChannel, "sfx/strafingrun.ogg"},
    {&wndrflMusic, &wndrflMusicChannel, "sfx/wndrfl.ogg"},
    {&towerOfOneMusic, &towerOfOneMusicChannel, "sfx/TowerOfOne.ogg"},
    {&lifeIsPainMusic, &lifeIsPainMusicChannel, "sfx/LifeISPain.ogg"},
};

// Meshes loaded from files, in load order, around the two made by CreateSphere.
struct MeshSlot {
  TMesh* mesh;
  const char* file;
};

// models/grunt1.b3d is loaded twice, here for spawnedGruntMesh and again below for grunt1Mesh, so
// each global is assigned from its own load.
const MeshSlot kModelsBeforeSpheres[] = {
    {&targetMesh, "models/target.b3d"},     {&boss1Mesh, "models/49boss2.b3d"},
    {&boss2Mesh, "models/bigboss.b3d"},     {&borderMesh, "models/border.b3d"},
    {&particleMesh, "models/particle.b3d"}, {&shurikenMesh, "models/shuriken.b3d"},
    {&rocketMesh, "models/rocket.b3d"},     {&spawnedGruntMesh, "models/grunt1.b3d"},
};

// Both background spheres come from the same file but are loaded separately, one for each handle.
const MeshSlot kModelsAfterSpheres[] = {
    {&rescuableMesh, "models/rescuable.b3d"},
    {&shipMesh, "models/pbship.b3d"},
    {&grunt1Mesh, "models/grunt1.b3d"},
    {&grunt2Mesh, "models/grunt2.b3d"},
    {&grunt3Mesh, "models/grunt3.b3d"},
    {&grunt4Mesh, "models/grunt4.b3d"},
    {&grunt5Mesh, "models/grunt5.b3d"},
    {&grunt6Mesh, "models/grunt6.b3d"},
    {&grunt7Mesh, "models/grunt7.b3d"},
    {&grunt8Mesh, "models/grunt8.b3d"},
    {&grunt9Mesh, "models/grunt9.b3d"},
    {&grunt10Mesh, "models/grunt10.b3d"},
    {&grunt11Mesh, "models/grunt11.b3d"},
    {&grunt12Mesh, "models/grunt12.b3d"},
    {&harvesterMesh, "models/harvester.b3d"},
    {&crawlerMesh, "models/crawler.b3d"},
    {&electrodeMesh, "models/electrode.b3d"},
    {&evillauncherMesh, "models/evillauncher.b3d"},
    {&fourwayMesh, "models/fourway.b3d"},
    {&generatorMesh, "models/generator.b3d"},
    {&mineMesh, "models/mine.b3d"},
    {&minigunnerMesh, "models/minigunner.b3d"},
    {&orbiterMesh, "models/orbiter.b3d"},
    {&ringshotMesh, "models/ringshot.b3d"},
    {&spinnerMesh, "models/spinner.b3d"},
    {&spreaderMesh, "models/spreader.b3d"},
    {&tankMesh, "models/tank.b3d"},
    {&threewayMesh, "models/threeway.b3d"},
    {&triplecrawlerMesh, "models/triplecrawler.b3d"},
    {&tripleringMesh, "models/triplering.b3d"},
    {&bonusMesh, "models/bonus.b3d"},
    {&zapMesh, "models/zap.b3d"},
    {&ringbulletMesh, "models/ringbullet.b3d"},
    {&bulletMesh, "models/bullet.b3d"},
    {&bgSphere1, "models/bgsphere.b3d"},
    {&bgSphere2, "models/bgsphere.b3d"},
};

// Recognises music by comparing handles with what the five globals hold at this moment, not by the
// sound being played. The empty check comes first because an empty handle could otherwise equal a
// music global that is still empty.
bool isMusicChannel(const Channel& channel) {
  if (!channel) return false;
  return channel == menuMusicChannel || channel == strafingrunMusicChannel || channel == wndrflMusicChannel ||
         channel == towerOfOneMusicChannel || channel == lifeIsPainMusicChannel;
}

}  // namespace

// Has to run before the first load that names an embedded file, since that name is only known once
// registered here.
void registerBuiltInFiles() {
  for (const auto& f : builtInFiles()) registerEmbeddedFile(f.name, f.data, f.size);
}

void loadIntroResources() {
  // Every batch that binds it filters linearly: smaller levels would never be read.
  particleTexture = pixmapToGLTexture(loadPixmap("images/particletextures.png"), 0);
  // The logo is not hidden here; loadModels does that later, together with the other meshes.
  logoMesh = LoadMesh("models/qmlogo.b3d");
  metalTexture = LoadTexture("images/metaltex.png", 64);
  moreboxImage = loadImage("images/morebox.png", -1);
  zapTexture = LoadTexture("images/zap.png", 1);
}

void loadBlobResources() {
  blobImage = loadImage("images/blob.bmp", -1);
  blobTexture = LoadTexture("blob.bmp", 1);
}

// Loads in three steps, first table, spheres, second table, and hides everything only afterwards.
// The loaded meshes act as masters: star2, for one, makes each star with CopyMesh(particleMesh)
// and places the copy, so the masters themselves must not show in the scene.
void loadModels() {
  for (const auto& m : kModelsBeforeSpheres) *m.mesh = LoadMesh(m.file);
  sphere4Mesh = CreateSphere(4);
  sphere16Mesh = CreateSphere(16);
  for (const auto& m : kModelsAfterSpheres) *m.mesh = LoadMesh(m.file);
  for (const auto& m : kModelsBeforeSpheres) HideEntity(*m.mesh);
  HideEntity(sphere4Mesh);
  HideEntity(sphere16Mesh);
  for (const auto& m : kModelsAfterSpheres) HideEntity(*m.mesh);
  HideEntity(logoMesh);
}

void loadMenuImages() {
  titleImage = loadImage("images/title copy.png", 7);
  buttonImage = loadImage("images/menubutton.png", -1);
  buttonHighlightImage = loadImage("images/buttonhighlight.png", -1);
  containerSidesImage = loadImage("images/containersides.png", -1);
  containerSides2Image = loadImage("images/containersides2.png", -1);
  containerTopImage = loadImage("images/containertop.png", -1);
  containerTop2Image = loadImage("images/containertop2.png", -1);
  leftArrowImage = loadImage("images/leftarrowbutton.png", -1);
  rightArrowImage = loadImage("images/rightarrowbutton.png", -1);
}

void loadSounds() {
  for (const auto& s : kEffects) {
    *s.sound = loadSound(s.file, 0);
    *s.channel = placeholderChannel();
  }
  // Music is loaded with 1 as the second argument where effects pass 0, which is why the two
  // tables are walked separately.
  for (const auto& s : kMusic) *s.sound = loadSound(s.file, 1);
  // Music channels are allocated now because isMusicChannel knows a track by its handle. With an
  // empty handle, the first play of a track would be judged by the sound setting.
  for (const auto& s : kMusic) *s.channel = allocChannel();
}

// The caller must store the result back in the global it passed. Otherwise the next call stops the
// old handle again while the new channel plays on.
Channel playSoundOnChannel(const Sound& sound, const Channel& channel, float volume, float rate) {
  // The parameter named sound hides the global setting of the same name, hence the :: prefix.
  int gate = isMusicChannel(channel) ? music : ::sound;
  // With the setting off nothing is stopped either: whatever is playing on the channel continues,
  // and the caller keeps its old handle.
  if (gate != 1) return channel;
  stopChannel(channel);
  Channel fresh = allocChannel();
  // Rate and volume are set before the sound starts, so that it does not begin at the new
  // channel's own values.
  setChannelRate(fresh, rate);
  setChannelVolume(fresh, volume);
  playSound(sound, fresh);
  return fresh;
}
