/*
 * Supports set-up and the frame loop with display mode and level lists, text placement, joystick
 * reading and OpenGL work. Joystick settings are stored as axis names and resolved on each read,
 * so a changed setting applies at once; joyFireAngle builds on those reads and on getAngle. The
 * text functions measure with the current font and scale, which must therefore be set first. The
 * OpenGL functions check for a context, and the two that bind a texture put the previous binding
 * back.
 */
#include "shell/helpers.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>

#include "platform/display.h"
#include "platform/input.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/globals.h"

void buildGraphicsModeList() {
  int n = countGraphicsModes();
  int previousHeight = 0;
  for (int i = 0; i < n; ++i) {
    int width = graphicsModeWidth(i);
    int height = graphicsModeHeight(i);
    int depth = graphicsModeDepth(i);
    bool qualifies = width >= 800 && height >= 600;
    // Drops a mode as high as the one just before it in the list. With widths that qualify,
    // heights 600, 600, 768, 600 keep the first, third and fourth.
    if (qualifies && (i == 0 || height != previousHeight))
      graphicsModeList.addLast(graphicsMode::Create(width, height, depth));
    previousHeight = height;
  }
}

void setupLevelFiles() {
  for (int i = 0; i < kLevelCount; ++i) {
    char path[32];
    // The doubled backslash is one character. The path takes 21 characters plus the terminator,
    // which fits the 32 byte buffer.
    std::snprintf(path, sizeof path, "incbin::Levels\\w%02d.pb", i + 1);
    levelFiles[i] = path;
  }
}

void drawTextCentred(const std::string& text, float x, float y, int centreY) {
  float sx = 1;
  float sy = 1;
  getScale(sx, sy);
  // The measured width is multiplied by the scale here: a width of 100 at scale 0.5 centred on 400
  // starts at 375.
  float left = x - static_cast<float>(textWidth(text) / 2) * sx;
  float top = centreY == 1 ? y - static_cast<float>(textHeight() / 2) * sy : y;
  drawText(text, left, top);
}

float textXInside(const std::string& text, float x) {
  float sx = 1;
  float sy = 1;
  getScale(sx, sy);
  const float room = static_cast<float>(graphicsWidth()) - static_cast<float>(textWidth(text)) * sx;
  // On an 800 wide screen a 300 wide text has room 500, so x = 600 becomes 500. Text wider than
  // the screen makes room negative and starts at 0, keeping its beginning visible.
  return std::max(0.0f, std::min(x, room));
}

namespace {
// The position is the axis number handed to joyAxis, so the order must not change.
const char* const kAxisNames[] = {"joyx", "joyy", "joyz", "joyr", "joyu", "joyv"};
}

// Steps through the axes in table order, then "None", then "joyx" again. An unknown name gives an
// empty string.
std::string nextJoyAxisName(const std::string& name) {
  for (int i = 0; i < 6; ++i) {
    if (name == kAxisNames[i]) return i < 5 ? kAxisNames[i + 1] : "None";
  }
  if (name == "None") return "joyx";
  return "";
}

float joyAxisByName(const std::string& name) {
  for (int i = 0; i < 6; ++i) {
    if (name == kAxisNames[i]) return joyAxis(joystickport, i);
  }
  return 0;
}

float joyMoveX() {
  return joyAxisByName(jMoveXAxis);
}
float joyMoveY() {
  return joyAxisByName(jMoveYAxis);
}
float joyFireX() {
  return joyAxisByName(jFireXAxis);
}
float joyFireY() {
  return joyAxisByName(jFireYAxis);
}

float joyFireAngle() {
  float x = joyFireX();
  float y = joyFireY();
  if (-jThreshhold < x && x < jThreshhold && -jThreshhold < y && y < jThreshhold) return 0;
  // Turns the bearing round so that right is 90, up 180, left 270 and straight down 360. For x =
  // 1, y = 0 getAngle gives 90, and 180 - 90 is 90.
  return 180 - getAngle(0, 0, x, y);
}

// 600 gives 1024, 512 stays 512, and anything below 2 gives 1. The cap at 1 << 30 keeps the shift
// from overflowing an int.
int nextPow2(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

void roundToPow2Size(int& width, int& height) {
  width = nextPow2(width);
  height = nextPow2(height);
}

unsigned int pixmapToGLTexture(Pixmap pixmap, int mipmapped) {
  if (!pixmap || !hasGLContext()) return 0;
  // The upload below declares four bytes per pixel in RGBA order, so other formats must be
  // converted first.
  if (pixmap->format() != PixelFormat::RGBA8888) pixmap = convertPixmap(pixmap, PixelFormat::RGBA8888);
  int width = pixmap->width();
  int height = pixmap->height();
  roundToPow2Size(width, height);
  if (width != pixmap->width() || height != pixmap->height()) pixmap = resizePixmap(pixmap, width, height);
  if (!pixmap) return 0;

  GLint oldBinding = 0;
  GLint oldRowLength = 0;
  // Both values are global OpenGL state; they are saved so that other drawing code finds them
  // unchanged.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldBinding);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &oldRowLength);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  for (int level = 0;; ++level) {
    // OpenGL counts the row length in pixels while pitch is in bytes, so rows with padding would
    // come out skewed without this.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pixmap->pitch() / pixmap->bytesPerPixel());
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixmap->pixels());
    // A full chain ends at 1 by 1. Each side stops at 1 on its own: 256 by 64 passes through 4 by
    // 1 and 2 by 1, nine levels in all.
    if (mipmapped == 0 || (width == 1 && height == 1)) break;
    if (width > 1) width /= 2;
    if (height > 1) height /= 2;
    pixmap = resizePixmap(pixmap, width, height);
    if (!pixmap) break;
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, oldRowLength);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldBinding));
  return name;
}

// Renders the scene around the entity, without the entity itself, and copies the picture into the
// texture. Whatever their state before, the entity ends up shown and the camera hidden.
void renderEntityToTexture(Texture texture, TCamera camera, TEntity entity) {
  ShowEntity(camera);
  HideEntity(entity);
  PositionEntity(camera, EntityX(entity), EntityY(entity), -400);
  CameraClsMode(camera, false, true);
  int side = TextureWidth(texture);
  CameraViewport(camera, 0, 0, side, side);
  RenderWorld();
  unsigned int glName = textureGLName(texture);
  if (hasGLContext() && glName != 0) {
    GLint oldBinding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldBinding);
    glBindTexture(GL_TEXTURE_2D, glName);
    // Copies from the framebuffer into storage the texture must already have; this call allocates
    // none. It has to follow RenderWorld, which draws the pixels it reads.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, side, TextureHeight(texture));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldBinding));
  }
  ScaleTexture(texture, 4, -4);
  ShowEntity(entity);
  HideEntity(camera);
}

int isUpperAlnum(int code) {
  // The codes of '0' to '9' and 'A' to 'Z'; lowercase letters, such as 97, give 0.
  return ((code >= 48 && code <= 57) || (code >= 65 && code <= 90)) ? 1 : 0;
}

// The line takes its colour, width and transform from the OpenGL state current at the call.
void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int smooth) {
  if (!hasGLContext()) return;
  if (smooth == 1) glEnable(GL_LINE_SMOOTH);
  glBegin(GL_LINES);
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
  glEnd();
}
