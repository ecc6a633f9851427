#pragma once
// Small shared helpers: sounds, display modes, level-file paths, centred text, joystick axes, textures.
#include <string>

#include "platform/audio.h"
#include "platform/draw2d.h"
#include "platform/scene.h"
#include "platform/tlist.h"

// Stops channel and plays sound on a fresh channel at volume and rate, when the music setting (for
// the five music channels) or the sound setting (for all others) is 1. Returns the channel the
// caller keeps: the new one, or channel unchanged when nothing was started.
Channel playSoundOnChannel(const Sound& sound, const Channel& channel, float volume, float rate);

// Appends the offered modes of at least 800 by 600 to graphicsModeList, dropping a mode whose
// height equals that of the mode reported just before it.
void buildGraphicsModeList();
// levelFiles[i] = "incbin::Levels\wNN.pb" for wave i + 1.
void setupLevelFiles();

// drawText at x less half the unscaled width times the x scale; centreY 1 also lifts it by half
// the font height times the y scale. Halves are integer halves.
void drawTextCentred(const std::string& text, float x, float y, int centreY);
// The x at which text, drawn from x at the current scale, still ends inside the display: x itself,
// or as far left as a text too long for its place needs (never left of 0).
float textXInside(const std::string& text, float x);

// "joyx" -> "joyy" -> ... -> "joyv" -> "None" -> "joyx"; anything else gives "".
std::string nextJoyAxisName(const std::string& name);
// The axis a setting names, on joystickport; "None" or an unknown name reads 0.
float joyAxisByName(const std::string& name);
float joyMoveX();
float joyMoveY();
float joyFireX();
float joyFireY();
// Aim of the firing stick in degrees: 0 down (and at rest), 90 right, 180 up, 270 left.
float joyFireAngle();

int nextPow2(int n);
void roundToPow2Size(int& width, int& height);
// Uploads pixmap as a new OpenGL texture (RGBA8, full mip chain when mipmapped) and returns its
// name; 0 for an empty pixmap or with no GL context. The texture binding is left as it was.
unsigned int pixmapToGLTexture(Pixmap pixmap, int mipmapped);

// Unused by the game.
void renderEntityToTexture(Texture texture, TCamera camera, TEntity entity);
int isUpperAlnum(int code);
void drawLine3D(float x1, float y1, float z1, float x2, float y2, float z2, int smooth);
