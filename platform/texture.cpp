// Mesh textures: decoded once, kept in memory, uploaded on the first draw under each GL context.
#include <GL/glew.h>

#include "platform/draw2d.h"
#include "platform/scene.h"
#include "platform/scene_internal.h"

using namespace scene_detail;

// Decodes before taking a slot, so a failed load uses none and returns an empty handle. No GL call
// is made here; the upload waits for textureForDraw.
Texture LoadTexture(const std::string& path, int flags) {
  Pixmap pix = loadPixmap(path);
  if (!pix || pix->width() <= 0 || pix->height() <= 0) return {};
  if (flags == 0) flags = TEX_COLOR;
  World& w = world();
  std::uint32_t slot = takeSlot(w.textures, w.freeTextureSlots);
  TextureRec& t = w.textures[slot];
  // The generation outlives the reset because it goes into the new handle, setting it apart from
  // handles to the slot's earlier textures.
  std::uint32_t gen = t.gen;
  t = TextureRec{};
  t.gen = gen;
  t.alive = true;
  t.path = path;
  t.flags = flags;
  t.width = pix->width();
  t.height = pix->height();
  t.rgba.resize(std::size_t(t.width) * std::size_t(t.height) * 4);
  std::uint8_t* out = t.rgba.data();
  for (int y = 0; y < t.height; ++y) {
    for (int x = 0; x < t.width; ++x, out += 4) {
      // Turns packed ARGB into RGBA bytes: 0x80FF4020 becomes FF 40 20, with alpha 80 under
      // TEX_ALPHA and 255 without it.
      std::uint32_t argb = pix->readPixel(x, y);
      out[0] = std::uint8_t(argb >> 16);
      out[1] = std::uint8_t(argb >> 8);
      out[2] = std::uint8_t(argb);
      std::uint8_t a = (flags & TEX_ALPHA) ? std::uint8_t(argb >> 24) : 255;
      // Masked textures drop their black pixels.
      if ((flags & TEX_MASKED) && (argb & 0xFFFFFF) == 0) a = 0;
      out[3] = a;
    }
  }
  return Texture(slot, t.gen);
}

void FreeTexture(Texture& h) {
  if (TextureRec* t = rec(h)) {
    // Must come before the record is wiped, which would lose the GL name.
    releaseTextureGL(*t);
    std::uint32_t gen = t->gen + 1;
    *t = TextureRec{};
    // When the counter wraps round to 0 it restarts at 1, so 0 is never a freed slot's generation.
    t->gen = gen ? gen : 1;
    world().freeTextureSlots.push_back(h.slot);
  }
  h = {};
}

int TextureWidth(Texture h) {
  return rec(h) ? rec(h)->width : 0;
}
int TextureHeight(Texture h) {
  return rec(h) ? rec(h)->height : 0;
}

void ScaleTexture(Texture h, float u, float v) {
  if (TextureRec* t = rec(h)) t->u = u, t->v = v;
}

void PositionTexture(Texture h, float u, float v) {
  if (TextureRec* t = rec(h)) t->posU = u, t->posV = v;
}

void RotateTexture(Texture h, float degrees) {
  if (TextureRec* t = rec(h)) t->rot = degrees;
}

// Only reports an upload made under the current context generation; it never starts one.
unsigned int textureGLName(Texture h) {
  TextureRec* t = rec(h);
  return (t && t->glGeneration == glGeneration()) ? t->glName : 0;
}

int liveTextureCount() {
  int n = 0;
  for (const TextureRec& t : world().textures) n += t.alive ? 1 : 0;
  return n;
}

// Returns the cached name while the context generation matches, and otherwise uploads again from
// rgba, which is why the pixels are kept after the first upload.
unsigned int scene_detail::textureForDraw(TextureRec& t) {
  if (!syncContext()) return 0;
  if (t.glGeneration == glGeneration() && t.glName) return t.glName;
  GLint previous = 0;
  // The caller's binding is saved here and put back after the upload.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows in rgba are packed with no gaps, so unpack settings left by other code must be reset or
  // the image would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  bool mip = (t.flags & TEX_MIPMAP) != 0;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (t.flags & TEX_CLAMPU) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (t.flags & TEX_CLAMPV) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  // Must be set before glTexImage2D, whose upload then builds the smaller levels; without them the
  // mipmap filter leaves the texture incomplete.
  if (mip) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  t.glName = name;
  t.glGeneration = glGeneration();
  return name;
}

// Deletes only under the generation that made the name, since the same number may belong to
// another texture in a newer context. The fields are cleared either way, so the next draw uploads
// again.
void scene_detail::releaseTextureGL(TextureRec& t) {
  if (t.glName && t.glGeneration == glGeneration() && glReady()) glDeleteTextures(1, &t.glName);
  t.glName = 0;
  t.glGeneration = 0;
}
