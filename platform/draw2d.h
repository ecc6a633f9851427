#pragma once
// 2D drawing over the 3D frame: images, pixmaps, image fonts, shapes and the drawing state.
//
// All state is plain data and may be set at any time, also outside begin2D/end2D. With a GL context
// every draw call goes to OpenGL; without one it is recorded (recordedDraws) so that screens and the
// heads-up display can be checked headless. Empty handles draw nothing and report size 0.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Blend modes, as setBlendMode takes them.
constexpr int kBlendSolid = 1;     // opaque, alpha ignored
constexpr int kBlendMasked = 2;    // alpha test: pixels below half alpha are dropped
constexpr int kBlendAlpha = 3;     // normal alpha blending
constexpr int kBlendAdditive = 4;  // source times alpha added to the frame
constexpr int kBlendMultiply = 5;  // frame multiplied by the source colour

// loadImage flags (bits); -1 asks for the default, masked and filtered.
constexpr int kImageMasked = 1;
constexpr int kImageFiltered = 2;
constexpr int kImageMipmapped = 4;
constexpr int kImageDefault = -1;

// loadImageFont style flags (bits).
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;
constexpr int kFontSmooth = 4;  // filtered, mipmapped glyphs

// Largest width or height any image, pixmap or font atlas may have; larger files load empty.
constexpr int kMaxImageSide = 8192;

// ---------------------------------------------------------------------------------------------
// Pixmaps: pixels in memory.

enum class PixelFormat { RGB888, RGBA8888 };

class PixmapObject {
 public:
  PixmapObject(int width, int height, PixelFormat format);  // zero-filled

  int width() const { return width_; }
  int height() const { return height_; }
  PixelFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == PixelFormat::RGBA8888 ? 4 : 3; }
  int pitch() const { return width_ * bytesPerPixel(); }  // bytes per row
  std::uint8_t* pixels() { return data_.data(); }
  const std::uint8_t* pixels() const { return data_.data(); }

  // Packed 0xAARRGGBB; alpha reads 255 in RGB pixmaps. Out-of-range reads give 0, writes do nothing.
  std::uint32_t readPixel(int x, int y) const;
  void writePixel(int x, int y, std::uint32_t argb);

 private:
  int width_;
  int height_;
  PixelFormat format_;
  std::vector<std::uint8_t> data_;
};
using Pixmap = std::shared_ptr<PixmapObject>;

// PNG or BMP, from a file or an "incbin::" path; empty on any failure.
Pixmap loadPixmap(const std::string& path);
// Same decoding from bytes already in memory (format found from the signature).
Pixmap loadPixmapFromMemory(const std::uint8_t* data, std::size_t size);
Pixmap createPixmap(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
Pixmap convertPixmap(const Pixmap& pixmap, PixelFormat format);    // a new pixmap
Pixmap resizePixmap(const Pixmap& pixmap, int width, int height);  // a new pixmap, filtered
int pixmapWidth(const Pixmap& pixmap);
int pixmapHeight(const Pixmap& pixmap);

// ---------------------------------------------------------------------------------------------
// Images: pixmaps made drawable, with a handle and frames.

class ImageObject;
using Image = std::shared_ptr<ImageObject>;

Image loadImage(const std::string& path, int flags = kImageDefault);
// A strip or grid of equal cells read left to right, top to bottom; frame i is cell first + i.
Image loadAnimImage(const std::string& path, int cellWidth, int cellHeight, int firstCell, int cellCount,
                    int flags = kImageDefault);
Image loadImage(const Pixmap& pixmap, int flags = kImageDefault);
int imageWidth(const Image& image);   // of one frame
int imageHeight(const Image& image);  // of one frame
int imageFrames(const Image& image);
// The image's own pixels (RGBA8888, all frames, mask applied); changes after its first draw under a
// GL context do not show.
Pixmap imagePixels(const Image& image);
void setImageHandle(const Image& image, float x, float y);
void centreImageHandle(const Image& image);
float imageHandleX(const Image& image);
float imageHandleY(const Image& image);
// While on, every image loaded has its handle at its centre.
void autoMidHandle(bool on);
// Pixels of this colour turn transparent in masked images that have no alpha channel of their own.
void setMaskColor(int r, int g, int b);
// Draws one frame with its handle at (x, y), under the current colour, alpha, blend, scale and rotation.
void drawImage(const Image& image, float x, float y, int frame = 0);

// ---------------------------------------------------------------------------------------------
// Image fonts, rendered from TrueType.

class FontObject;
using ImageFont = std::shared_ptr<FontObject>;

ImageFont loadImageFont(const std::string& path, int size, int style = kFontSmooth);
void setFont(const ImageFont& font);
ImageFont getFont();
// Text with its top-left corner at (x, y), in the current font, scaled and rotated about that corner.
void drawText(const std::string& text, float x, float y);
// Unscaled, in pixels of the current font (0 with no font).
int textWidth(const std::string& text);
int textHeight();

// ---------------------------------------------------------------------------------------------
// Shapes, in the current colour, alpha, blend, scale and rotation about (x, y).

void drawRect(float x, float y, float w, float h);
// lastPixel false leaves the end point unplotted, so joined segments do not overlap.
void drawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
void drawOval(float x, float y, float w, float h);  // filled, inside the box

// ---------------------------------------------------------------------------------------------
// Line lists: segments placed once and drawn together, for lines whose number grows with stored
// data. Points are in pixels as added: the scale and rotation do not apply to them. Under a GL
// context, with alpha blending at full alpha, the segments are drawn once into a layer of their
// coverage, again only after the list, the line width, the smoothing or the display size changed,
// and every drawing of the list is one quad of that layer; so the cost of such a frame does not
// grow with the list. Under the other blends, at lower alpha, across the viewport's edge or where
// the context cannot make the layer, the segments are drawn directly, in one batch.

struct LineSegment {
  float x1, y1, x2, y2;
};

class LineListObject;
using LineList = std::shared_ptr<LineListObject>;

LineList createLineList();
void addLine(const LineList& list, float x1, float y1, float x2, float y2);
void clearLines(const LineList& list);
// In the order added; none for an empty handle.
const std::vector<LineSegment>& lineSegments(const LineList& list);
// Every segment as drawLine draws it with its end point, in the current colour, alpha, blend, line
// width and smoothing: the picture is that of the segments drawn one by one, to the rounding of
// the blends where they overlap.
void drawLines(const LineList& list);

// ---------------------------------------------------------------------------------------------
// Drawing state.

void setColor(int r, int g, int b);  // each clamped to 0..255
void getColor(int& r, int& g, int& b);
void setAlpha(float alpha);  // clamped to 0..1
float getAlpha();
void setBlendMode(int mode);  // kBlendSolid .. kBlendMultiply; other values are ignored
int getBlendMode();
void setRotation(float degrees);  // clockwise on the y-down screen
float getRotation();
void setScale(float x, float y);
void getScale(float& x, float& y);
void setLineWidth(float width);
// Antialiased lines (best quality); once on, lines stay smooth until it is turned off.
void setLineSmoothing(bool on);
bool getLineSmoothing();
float getLineWidth();
void setClearColor(int r, int g, int b);
void getClearColor(int& r, int& g, int& b);
void clearScreen();

// ---------------------------------------------------------------------------------------------
// Recording backend: every draw made with no GL context.

enum class DrawKind { Image, Text, Rect, Line, Lines, Oval, Clear };

struct DrawRecord {
  DrawKind kind;
  float x, y;        // position as given (line: first point; lines: the first segment's)
  float x2, y2;      // line: second point; lines: the last segment's
  float w, h;        // unscaled size: rect/oval as given, image frame, text width and height
  float minX, minY;  // screen bounds of the drawn shape after handle, scale and rotation
  float maxX, maxY;
  int r, g, b;  // colour (Clear: the clear colour)
  float alpha;
  int blend;
  float scaleX, scaleY;
  float rotation;
  float lineWidth;
  bool lineSmooth;
  float handleX, handleY;  // image handle
  int frame;
  std::string text;
  Image image;
  ImageFont font;
  LineList lines;
};

// Oldest records are dropped past a few tens of thousands, so long headless runs stay small.
const std::vector<DrawRecord>& recordedDraws();
void clearRecordedDraws();

// The display calls this before its GL context goes: every texture is uploaded again on the next
// context.
void draw2dReleaseGL();
