// Images: a pixmap in RGBA with a handle and frames, drawn as textured quads.
#include <GL/gl.h>

#include <algorithm>

#include "platform/draw2d_internal.h"

using namespace draw2d_detail;

namespace {

// The loaders all end here. A grid of cells is laid over the pixmap, and pixels at the right and
// bottom that do not fill a cell are ignored. A 100 x 64 pixmap with 32 x 32 cells has 3 across
// and 2 down, so firstCell 4 with 2 cells is accepted and with 3 is refused.
Image makeImage(const Pixmap& source, int cellWidth, int cellHeight, int firstCell, int cellCount,
                int flags) {
  if (!source || cellWidth <= 0 || cellHeight <= 0 || firstCell < 0 || cellCount <= 0) return nullptr;
  const int across = source->width() / cellWidth, down = source->height() / cellHeight;
  // A cell larger than the pixmap leaves no cells at all. The sums are made in long long, as a
  // huge firstCell plus cellCount would overflow an int and could pass the test.
  if (across == 0 || down == 0 ||
      static_cast<long long>(firstCell) + cellCount > static_cast<long long>(across) * down)
    return nullptr;
  if (flags < 0) flags = kImageMasked | kImageFiltered;
  const DrawState& s = state();
  auto img = std::make_shared<ImageObject>();
  img->pixels = convertPixmap(source, PixelFormat::RGBA8888);
  // Only images without an alpha channel of their own take the mask colour.
  if ((flags & kImageMasked) && source->format() == PixelFormat::RGB888) {
    // The mask colour is read at this moment, so a later setMaskColor does not change the image.
    // Only alpha is cleared, and only on an exact match.
    std::uint8_t* p = img->pixels->pixels();
    const std::size_t n = static_cast<std::size_t>(source->width()) * source->height();
    for (std::size_t i = 0; i < n; ++i, p += 4)
      if (p[0] == s.maskR && p[1] == s.maskG && p[2] == s.maskB) p[3] = 0;
  }
  img->frameWidth = cellWidth;
  img->frameHeight = cellHeight;
  img->firstCell = firstCell;
  img->frameCount = cellCount;
  img->cellsPerRow = across;
  img->filtered = (flags & kImageFiltered) != 0;
  img->mipmapped = (flags & kImageMipmapped) != 0;
  // autoMid counts only at creation. The division is in float, so a cell 5 wide gets its handle at
  // 2.5.
  if (s.autoMid) {
    img->handleX = cellWidth / 2.0f;
    img->handleY = cellHeight / 2.0f;
  }
  return img;
}

}  // namespace

Image loadImage(const Pixmap& pixmap, int flags) {
  if (!pixmap) return nullptr;
  return makeImage(pixmap, pixmap->width(), pixmap->height(), 0, 1, flags);
}

Image loadImage(const std::string& path, int flags) {
  return loadImage(loadPixmap(path), flags);
}

Image loadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell, int cellCount,
                    int flags) {
  return makeImage(loadPixmap(path), cellWidth, cellHeight, firstCell, cellCount, flags);
}

int imageWidth(const Image& image) {
  return image ? image->frameWidth : 0;
}
int imageHeight(const Image& image) {
  return image ? image->frameHeight : 0;
}
int imageFrames(const Image& image) {
  return image ? image->frameCount : 0;
}
Pixmap imagePixels(const Image& image) {
  return image ? image->pixels : nullptr;
}

// The handle belongs to the image object, so everyone who holds the same image sees the change.
void setImageHandle(const Image& image, float x, float y) {
  if (!image) return;
  image->handleX = x;
  image->handleY = y;
}

void centreImageHandle(const Image& image) {
  if (image) setImageHandle(image, image->frameWidth / 2.0f, image->frameHeight / 2.0f);
}

float imageHandleX(const Image& image) {
  return image ? image->handleX : 0;
}
float imageHandleY(const Image& image) {
  return image ? image->handleY : 0;
}

void autoMidHandle(bool on) {
  state().autoMid = on;
}

void setMaskColor(int r, int g, int b) {
  state().maskR = std::clamp(r, 0, 255);
  state().maskG = std::clamp(g, 0, 255);
  state().maskB = std::clamp(b, 0, 255);
}

void drawImage(const Image& image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= image->frameCount) return;
  // The corners are relative to the handle, which thereby lands on x, y: a 32 x 32 frame with
  // handle 16, 16 spans -16 to 16.
  const float x0 = -image->handleX, y0 = -image->handleY;
  const float x1 = x0 + image->frameWidth, y1 = y0 + image->frameHeight;
  Xform xf = currentXform(x, y);
  if (!drawingToGL()) {
    DrawRecord r = makeRecord(DrawKind::Image, x, y, xf, x0, y0, x1, y1);
    // The handle is noted as it is now, so moving it later does not alter this record.
    r.handleX = image->handleX;
    r.handleY = image->handleY;
    r.frame = frame;
    r.image = image;
    addRecord(std::move(r));
    return;
  }
  const PixmapObject& pix = *image->pixels;
  bindTexture(image->texture, pix, image->filtered, image->mipmapped);
  applyGLState(true);
  // Frames count from firstCell, row by row. With firstCell 4, frame 1, 3 cells per row and 32 x
  // 32 frames, cell 5 is column 2 of row 1, at pixel 64, 32.
  const int cell = image->firstCell + frame;
  const float px = static_cast<float>(cell % image->cellsPerRow * image->frameWidth);
  const float py = static_cast<float>(cell / image->cellsPerRow * image->frameHeight);
  // These scale pixels to texture coordinates, so that the pixmap's full width maps to texture.u1.
  // With u1 at 0.75 and a width of 96, pixel 64 maps to 0.5.
  const float su = image->texture.u1 / pix.width(), sv = image->texture.v1 / pix.height();
  const float u0 = px * su, v0 = py * sv;
  const float u1 = (px + image->frameWidth) * su, v1 = (py + image->frameHeight) * sv;
  glBegin(GL_QUADS);
  emitQuad(xf, x0, y0, x1, y1, u0, v0, u1, v1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}
