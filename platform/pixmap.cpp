// Pixmaps: PNG through libpng's simplified reader, BMP through SDL, plus conversion and resizing.
#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "platform/draw2d_internal.h"
#include "platform/stream.h"

// Negative sides become 0 before the size is computed, so the buffer is then empty. Pixels start
// as zero bytes: transparent black with alpha, plain black without.
PixmapObject::PixmapObject(int width, int height, PixelFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format) {
  data_.assign(static_cast<std::size_t>(width_) * height_ * bytesPerPixel(), 0);
}

// Packs the stored R, G, B, A bytes as 0xAARRGGBB. RGB888 pixels read as opaque; a position
// outside the image gives 0, the same value as a transparent black pixel.
std::uint32_t PixmapObject::readPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = data_.data() + static_cast<std::size_t>(y) * pitch() + x * bytesPerPixel();
  std::uint32_t a = format_ == PixelFormat::RGBA8888 ? p[3] : 255;
  return (a << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// Writes outside the image are dropped, and RGB888 discards the alpha byte.
void PixmapObject::writePixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = data_.data() + static_cast<std::size_t>(y) * pitch() + x * bytesPerPixel();
  p[0] = (argb >> 16) & 255;
  p[1] = (argb >> 8) & 255;
  p[2] = argb & 255;
  if (format_ == PixelFormat::RGBA8888) p[3] = argb >> 24;
}

namespace {

// The parameter is 64 bits wide so that libpng's unsigned sizes and a negated 32-bit height arrive
// unchanged.
bool sideOk(long long v) {
  return v > 0 && v <= kMaxImageSide;
}

Pixmap decodePng(const std::uint8_t* data, std::size_t size) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, size)) return nullptr;
  if (!sideOk(img.width) || !sideOk(img.height)) {
    png_image_free(&img);
    return nullptr;
  }
  bool alpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Setting the format between the two read calls makes libpng convert palette, grey and 16-bit
  // images to 8-bit RGB or RGBA, which is the layout the pixmap below is allocated for.
  img.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  auto pix = std::make_shared<PixmapObject>(static_cast<int>(img.width), static_cast<int>(img.height),
                                            alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
  if (!png_image_finish_read(&img, nullptr, pix->pixels(), pix->pitch(), nullptr)) {
    png_image_free(&img);
    return nullptr;
  }
  return pix;
}

std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// SDL allocates from the header's size, so the size is checked here first.
bool bmpHeaderOk(const std::uint8_t* data, std::size_t size) {
  // 26 bytes are the 14-byte file header plus the smallest (12-byte) info header; the furthest
  // byte read below is at offset 25.
  if (size < 26) return false;
  std::uint32_t dib = le32(data + 14);
  long long w, h;
  // The 12-byte header stores its sides as unsigned 16-bit numbers; the longer ones use signed
  // 32-bit numbers.
  if (dib == 12) {
    w = data[18] | (data[19] << 8);
    h = data[20] | (data[21] << 8);
  } else {
    w = static_cast<std::int32_t>(le32(data + 18));
    h = static_cast<std::int32_t>(le32(data + 22));
  }
  // A negative height marks rows stored top-down, so only its magnitude is checked. Negating in 64
  // bits holds even for -2^31.
  return sideOk(w) && sideOk(h < 0 ? -h : h);
}

Pixmap decodeBmp(const std::uint8_t* data, std::size_t size) {
  if (!bmpHeaderOk(data, size)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  // The 1 makes SDL close rw itself, on failure too, so it must not be closed again here.
  SDL_Surface* src = SDL_LoadBMP_RW(rw, 1);
  if (!src) return nullptr;
  bool alpha = src->format->Amask != 0;
  SDL_Surface* conv =
      SDL_ConvertSurfaceFormat(src, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(src);
  if (!conv) return nullptr;
  Pixmap pix;
  if (sideOk(conv->w) && sideOk(conv->h)) {
    pix =
        std::make_shared<PixmapObject>(conv->w, conv->h, alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888);
    SDL_LockSurface(conv);
    // Rows are copied one at a time because SDL may pad its own: three RGB24 pixels take 9 bytes
    // but can occupy a 12-byte row.
    for (int y = 0; y < conv->h; ++y) {
      std::memcpy(pix->pixels() + static_cast<std::size_t>(y) * pix->pitch(),
                  static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
                  pix->pitch());
    }
    SDL_UnlockSurface(conv);
  }
  SDL_FreeSurface(conv);
  return pix;
}

}  // namespace

namespace draw2d_detail {
bool readBytes(const std::string& path, std::vector<std::uint8_t>& out) {
  auto bytes = readAllBytes(path);
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}
}  // namespace draw2d_detail

// The format is chosen from the leading signature bytes, so a file's extension plays no part. Data
// with neither signature gives null.
Pixmap loadPixmapFromMemory(const std::uint8_t* data, std::size_t size) {
  if (!data) return nullptr;
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return decodePng(data, size);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return decodeBmp(data, size);
  return nullptr;
}

Pixmap loadPixmap(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!draw2d_detail::readBytes(path, bytes)) return nullptr;
  return loadPixmapFromMemory(bytes.data(), bytes.size());
}

Pixmap createPixmap(int width, int height, PixelFormat format) {
  if (!sideOk(width) || !sideOk(height)) return nullptr;
  return std::make_shared<PixmapObject>(width, height, format);
}

// Going through readPixel and writePixel makes pixels opaque when an alpha channel is added, and
// drops alpha without blending when it is removed.
Pixmap convertPixmap(const Pixmap& pixmap, PixelFormat format) {
  if (!pixmap) return nullptr;
  auto out = std::make_shared<PixmapObject>(pixmap->width(), pixmap->height(), format);
  for (int y = 0; y < pixmap->height(); ++y)
    for (int x = 0; x < pixmap->width(); ++x) out->writePixel(x, y, pixmap->readPixel(x, y));
  return out;
}

// Each target pixel averages the source pixels under it (at least the nearest one), which gives a
// box filter when shrinking and nearest pixels when growing.
Pixmap resizePixmap(const Pixmap& pixmap, int width, int height) {
  if (!pixmap || !sideOk(width) || !sideOk(height)) return nullptr;
  auto out = std::make_shared<PixmapObject>(width, height, pixmap->format());
  const int sw = pixmap->width(), sh = pixmap->height(), bpp = pixmap->bytesPerPixel();
  const std::uint8_t* src = pixmap->pixels();
  std::uint8_t* dst = out->pixels();
  for (int y = 0; y < height; ++y) {
    // The product is taken in 64 bits, then divided. Shrinking 4 rows to 2, target row 1 covers
    // source rows 2 and 3; growing 2 rows to 4, target row 1 covers row 0 only.
    int y0 = static_cast<int>(static_cast<long long>(y) * sh / height);
    // When growing, both divisions can give the same row; the max keeps at least one row in the
    // range, so n below cannot be 0.
    int y1 = std::max(y0 + 1, static_cast<int>((static_cast<long long>(y) + 1) * sh / height));
    for (int x = 0; x < width; ++x) {
      int x0 = static_cast<int>(static_cast<long long>(x) * sw / width);
      int x1 = std::max(x0 + 1, static_cast<int>((static_cast<long long>(x) + 1) * sw / width));
      std::uint64_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        const std::uint8_t* row = src + static_cast<std::size_t>(sy) * pixmap->pitch();
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < bpp; ++c) sum[c] += row[sx * bpp + c];
      }
      std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * (x1 - x0);
      std::uint8_t* p = dst + static_cast<std::size_t>(y) * out->pitch() + x * bpp;
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2. Alpha is
      // averaged like the other channels, and colours are not weighted by it.
      for (int c = 0; c < bpp; ++c) p[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

int pixmapWidth(const Pixmap& pixmap) {
  return pixmap ? pixmap->width() : 0;
}
int pixmapHeight(const Pixmap& pixmap) {
  return pixmap ? pixmap->height() : 0;
}
