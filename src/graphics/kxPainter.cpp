#include "kxPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "kxFont.h"
#include "kxGLExt.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxPainterAtlas.h"
#include "kxPainterBatch.h"
#include "kxPainterElementArray.h"
#include "kxPainterShapes.h"
#include "kxPointArray.h"
#include "kxSaveBeside.h"
#include "kxTypedArrays.h"

KX_DEFINE_CLASS(kxPainter)

namespace {

// The attribute groups a frame saves: current, point, line, polygon, lighting, fog, depth,
// stencil, transform, enable, colour buffer, texture and scissor.
constexpr GLbitfield kFrameAttributes = 0xC75CF;

// Shared by every painter: the window size last given to setSize and the painter it was given to
// (its window's), and the fixed-resolution surface's framebuffer, colour texture and depth
// renderbuffer; -1 for none.
struct SharedSurface {
  kxInt32 screenW = -1;
  kxInt32 screenH = -1;
  const kxPainter* windowPainter = nullptr;
  kxInt32 fb = -1;
  kxInt32 tex = -1;
  kxInt32 db = -1;
};
SharedSurface shared;

kxInt32 saturate(double v) {
  if (!(v > std::numeric_limits<kxInt32>::min())) return std::numeric_limits<kxInt32>::min();
  if (v >= std::numeric_limits<kxInt32>::max()) return std::numeric_limits<kxInt32>::max();
  return static_cast<kxInt32>(v);
}

kxInt32 saturate(kxInt64 v) {
  return static_cast<kxInt32>(
      std::clamp<kxInt64>(v, std::numeric_limits<kxInt32>::min(), std::numeric_limits<kxInt32>::max()));
}

// The smallest power of two not below v, at least minimum; 0 beyond 2^30.
kxInt32 powerOfTwo(kxInt32 v, kxInt32 minimum) {
  kxInt32 p = minimum;
  while (p < v) {
    if (p > (1 << 29)) return 0;
    p <<= 1;
  }
  return p;
}

bool contextCurrent() { return glGetString(GL_VERSION) != nullptr; }

// w x h x 4 as a byte count; -1 when it reaches 2^31 or a size is negative.
kxInt32 rgbaBytes(kxInt32 w, kxInt32 h) {
  return w > std::numeric_limits<kxInt32>::max() / 4 ? -1 : kxImageData_byteSize(w * 4, h);
}

kxInt32 maxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

void deleteTexture(kxInt32 name) {
  if (name == -1) return;
  auto texture = static_cast<GLuint>(name);
  glDeleteTextures(1, &texture);
}

kxInt32 newTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return static_cast<kxInt32>(name);
}

// Binds a fresh texture for a render surface: clamped, linear, RGBA storage of w x h from pixels.
kxInt32 newSurfaceTexture(kxInt32 w, kxInt32 h, const void* pixels) {
  kxInt32 name = newTexture();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return name;
}

// A framebuffer drawing into texture, with a w x h depth renderbuffer; the framebuffer stays
// bound. An incomplete one only has its error cleared: painting into it shows nothing.
void newFramebuffer(const kxGLFramebufferFns* fbo, kxInt32 texture, kxInt32 w, kxInt32 h, kxInt32* fb, kxInt32* db) {
  GLuint names[2] = {0, 0};
  fbo->genFramebuffers(1, &names[0]);
  fbo->bindFramebuffer(GL_FRAMEBUFFER_EXT, names[0]);
  fbo->framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, static_cast<GLuint>(texture),
                            0);
  fbo->genRenderbuffers(1, &names[1]);
  fbo->bindRenderbuffer(GL_RENDERBUFFER_EXT, names[1]);
  fbo->renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, w, h);
  fbo->framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, names[1]);
  if (fbo->checkFramebufferStatus(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) glGetError();
  *fb = static_cast<kxInt32>(names[0]);
  *db = static_cast<kxInt32>(names[1]);
}

void deleteFramebuffer(const kxGLFramebufferFns* fbo, kxInt32* fb, kxInt32* db) {
  if (fbo && *fb != -1) {
    auto name = static_cast<GLuint>(*fb);
    fbo->deleteFramebuffers(1, &name);
  }
  if (fbo && *db != -1) {
    auto name = static_cast<GLuint>(*db);
    fbo->deleteRenderbuffers(1, &name);
  }
  *fb = -1;
  *db = -1;
}

void bindWindowFramebuffer() {
  if (const kxGLFramebufferFns* fbo = kxGLExt_framebuffer()) fbo->bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
}

// The vertex of the fixed-resolution picture's quad.
struct TexVertex {
  float x, y, s, t;
};

void drawTexVertices(GLenum mode, const TexVertex* vertices, kxInt32 count) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(2, GL_FLOAT, sizeof(TexVertex), &vertices->x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(TexVertex), &vertices->s);
  glDrawArrays(mode, 0, count);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// One four-vertex fan with texture coordinates.
void drawTexturedQuad(const float* vertices, const float* texCoords) {
  TexVertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {vertices[2 * i], vertices[2 * i + 1], texCoords[2 * i], texCoords[2 * i + 1]};
  drawTexVertices(GL_TRIANGLE_FAN, quad, 4);
}

// GL's window coordinates count rows from the bottom.
void setScissor(kxPainter* self, const kxRect& r) {
  glScissor(r.x, saturate(static_cast<kxInt64>(self->height) - r.y - r.h), r.w, r.h);
}

kxClipRect* topEntry(kxPainter* self) { return kxPainterClipStack_top(&self->clips); }

// Moves the model-view matrix by the origin moves pending since the last draw.
void applyOrigin(kxPainter* self) {
  if (self->pendingX == 0 && self->pendingY == 0) return;
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(static_cast<float>(self->pendingX), static_cast<float>(self->pendingY), 0);
  self->appliedX += self->pendingX;
  self->appliedY += self->pendingY;
  self->pendingX = self->pendingY = 0;
}

// Brings GL's origin and scissor to the top clip entry before a draw: widgets that push a clip
// and draw nothing in it, and runs of siblings under one parent, change no GL state.
bool sameRect(const kxRect& a, const kxRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

void useScissor(kxPainter* self, const kxRect& r) {
  if (self->scissorValid && sameRect(r, self->scissor)) return;
  setScissor(self, r);
  self->scissor = r;
  self->scissorValid = 1;
}

void applyClip(kxPainter* self) {
  applyOrigin(self);
  if (kxClipRect* top = topEntry(self)) useScissor(self, top->rect);
}

void rectVertices(const kxRect* r, float* v) {
  auto x0 = static_cast<float>(r->x), y0 = static_cast<float>(r->y);
  float x1 = x0 + static_cast<float>(r->w), y1 = y0 + static_cast<float>(r->h);
  const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
  std::copy(corners, corners + 8, v);
}

void applyColor(const kxByteColor& c) { glColor4ub(c.r, c.g, c.b, c.a); }

// The gathered opaque fills, each cut to its clip entry already: over the whole target, without
// blending or texturing.
void drawFills(kxPainter* self) {
  if (self->fills.count == 0) return;
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glDisable(GL_BLEND);
  setScissor(self, kxRect{0, 0, self->width, self->height});
  kxPainterBatch_draw(&self->fills);
  if (self->scissorValid) setScissor(self, self->scissor);
  if (blend) glEnable(GL_BLEND);
}

// Draws the fills, then the gathered vertices. Drawing from a colour array leaves GL's current
// colour undefined: the painter's is set again, for raw GL drawing that relies on it.
void flush(kxPainter* self) {
  if (self->batch.count == 0 && self->fills.count == 0) return;
  drawFills(self);
  kxPainterBatch_draw(&self->batch);
  kxPainterCoverage_clear(&self->covered);
  applyColor(self->color);
}

// A primitive's extent in logical pixels of the current clip entry.
struct Extent {
  double x0, y0, x1, y1;
};

Extent extentOf(const float* xy, kxInt32 count) {
  Extent e{xy[0], xy[1], xy[0], xy[1]};
  for (kxInt32 i = 1; i < count; ++i) {
    e.x0 = std::min<double>(e.x0, xy[2 * i]);
    e.x1 = std::max<double>(e.x1, xy[2 * i]);
    e.y0 = std::min<double>(e.y0, xy[2 * i + 1]);
    e.y1 = std::max<double>(e.y1, xy[2 * i + 1]);
  }
  return e;
}

// The device pixels that a primitive of the extent may light: for quads and fans those whose
// centres it may hold (a 64th of a pixel to spare), for lines and points those within their width
// and a pixel more.
kxRect deviceBounds(kxPainter* self, GLenum mode, const Extent& e) {
  const double s = self->pixelScale;
  const bool area = mode == GL_QUADS || mode == GL_TRIANGLE_FAN;
  const double before = area ? 0.5 + 1.0 / 64 : std::max(self->lineWidth, self->pointSize) + 1;
  const double after = area ? -0.5 + 1.0 / 64 : before;
  const auto ox = static_cast<double>(self->appliedX + self->pendingX);
  const auto oy = static_cast<double>(self->appliedY + self->pendingY);
  double x0 = std::ceil((e.x0 + ox) * s - before), x1 = std::floor((e.x1 + ox) * s + after) + 1;
  double y0 = std::ceil((e.y0 + oy) * s - before), y1 = std::floor((e.y1 + oy) * s + after) + 1;
  return kxRect{saturate(x0), saturate(y0), saturate(x1 - x0), saturate(y1 - y0)};
}

bool inside(const kxRect& a, const kxRect& b) {
  return a.x >= b.x && a.y >= b.y && kxInt64{a.x} + a.w <= kxInt64{b.x} + b.w &&
         kxInt64{a.y} + a.h <= kxInt64{b.y} + b.h;
}

bool apart(const kxRect& a, const kxRect& b) {
  return kxInt64{a.x} + a.w <= b.x || kxInt64{b.x} + b.w <= a.x || kxInt64{a.y} + a.h <= b.y ||
         kxInt64{b.y} + b.h <= a.y;
}

// Whole origin moves and coordinates below 2^20 add up in floats without rounding, the same
// sums the model-view matrix makes.
bool exactSums(kxPainter* self, const Extent& e) {
  constexpr double kExact = 1 << 20;
  return std::abs(static_cast<double>(self->pendingX)) < kExact &&
         std::abs(static_cast<double>(self->pendingY)) < kExact &&
         std::max({std::abs(e.x0), std::abs(e.x1), std::abs(e.y0), std::abs(e.y1)}) < kExact;
}

// True when the primitive can join the open batch: the same texturing, sums without rounding, and
// a scissor that clips it as its own clip entry would: the same rectangle, or both holding it
// whole.
bool joins(kxPainter* self, const kxPainterBatchKey& key, const Extent& extent, const kxRect& bounds,
           const kxRect& clip) {
  if (self->batch.count == 0 || !kxPainterBatch_accepts(&self->batch, &key) || !exactSums(self, extent)) return false;
  return sameRect(clip, self->batch.scissor) || (inside(bounds, clip) && inside(bounds, self->batch.scissor));
}

// Room for n vertices of a primitive of the key and extent, with (*dx, *dy) to add to them: while
// a batch is open, GL's model-view stays where the batch began and the clip entries' moves are
// added to the vertices instead. Null when the primitive lies outside its clip entry, no frame is
// open, or memory runs out.
kxPainterBatchVertex* addVertices(kxPainter* self, const kxPainterBatchKey& key, kxInt32 n, const Extent& extent,
                                  float* dx, float* dy) {
  kxClipRect* top = topEntry(self);
  if (!top || !self->frameOpen) return nullptr;
  const kxRect bounds = deviceBounds(self, static_cast<GLenum>(key.mode), extent);
  if (apart(bounds, top->rect)) return nullptr;
  if (!joins(self, key, extent, bounds, top->rect)) {
    flush(self);
    applyClip(self);
    // A primitive inside its clip entry needs no scissor narrower than the target: the widest lets
    // the most primitives of other entries join.
    if (inside(bounds, top->rect)) useScissor(self, kxRect{0, 0, self->width, self->height});
    self->batch.key = key;
    self->batch.scissor = self->scissor;
  } else if (self->batch.key.filter == -1) {
    self->batch.key.filter = key.filter;
  }
  *dx = static_cast<float>(self->pendingX);
  *dy = static_cast<float>(self->pendingY);
  kxPainterBatchVertex* room = kxPainterBatch_add(&self->batch, n);
  if (room) kxPainterCoverage_mark(&self->covered, bounds);
  return room;
}

// Fans and loops are drawn at once: joined to the next, they would connect to it.
void closePrimitive(kxPainter* self, GLenum mode) {
  if (mode != GL_QUADS && mode != GL_LINES && mode != GL_POINTS) flush(self);
}

// Adds count vertices (x, y pairs) of a shape in the current colour: a white texel modulated by
// the colour is the colour, so shapes share the texture and texturing state of glyphs.
void drawShape(kxPainter* self, GLenum mode, const float* xy, kxInt32 count) {
  kxInt32 atlas = count > 0 ? kxPainterAtlas_texture() : 0;
  if (atlas == 0) return;
  const kxPainterBatchKey key{static_cast<kxInt32>(mode), atlas, GL_MODULATE, {}, -1};
  float dx = 0, dy = 0;
  kxPainterBatchVertex* v = addVertices(self, key, count, extentOf(xy, count), &dx, &dy);
  if (!v) return;
  const float white = kxPainterAtlas_whiteCoordinate();
  for (kxInt32 i = 0; i < count; ++i) v[i] = {xy[2 * i] + dx, xy[2 * i + 1] + dy, white, white, self->color};
  closePrimitive(self, mode);
}

// Draws moved by the pixel-centre offset through the model-view matrix, in a draw of its own.
void drawShapeOffset(kxPainter* self, GLenum mode, const float* xy, kxInt32 count) {
  flush(self);
  auto off = static_cast<float>(self->pixelOffset);
  glTranslatef(off, off, 0);
  drawShape(self, mode, xy, count);
  flush(self);
  glTranslatef(-off, -off, 0);
}

// Draws the four corners moved by the pixel-centre offset. Corners of whole numbers below 2^20
// take the offset exactly, the same sums a translation by it makes, without changing the matrix;
// others are moved by the matrix, whose rounding far out differs. A filled rectangle goes as a
// quad, which joins the batch.
void drawRectShape(kxPainter* self, GLenum mode, float* v) {
  constexpr float kExact = 1 << 20;
  const bool exact = std::all_of(v, v + 8, [](float c) { return c > -kExact && c < kExact; });
  if (exact) {
    auto off = static_cast<float>(self->pixelOffset);
    for (int i = 0; i < 8; ++i) v[i] += off;
  }
  const GLenum drawn = mode == GL_TRIANGLE_FAN ? GL_QUADS : mode;
  if (exact) return drawShape(self, drawn, v, 4);
  drawShapeOffset(self, drawn, v, 4);
}

// True when one-pixel lines along the axes can be drawn as the rectangles of the pixels GL's
// line rule lights: lines of width 1, unpatterned, unsmoothed, at scale 1.
bool linesAsRects(kxPainter* self) {
  return self->pixelScale == 1.0 && self->lineWidth == 1 && !self->linePatternActive && !self->antialias;
}

// The pixels a one-pixel line from (x1, y) to (x2, y), moved to pixel centres, lights: from its
// first pixel up to, not including, its last.
kxRect rowOfLine(kxInt32 x1, kxInt32 x2, kxInt32 y) {
  return x1 < x2 ? kxRect{x1, y, x2 - x1, 1} : kxRect{x2 + 1, y, x1 - x2, 1};
}

kxRect columnOfLine(kxInt32 x, kxInt32 y1, kxInt32 y2) {
  return y1 < y2 ? kxRect{x, y1, 1, y2 - y1} : kxRect{x, y2 + 1, 1, y1 - y2};
}

// Adds the pixel rectangles (at most 4, logical pixels at scale 1) as quads of the current colour,
// each cut to the clip entry first: cut, a rectangle of one colour lights the same pixels and
// joins the batches of other entries.
void fillPixelRects(kxPainter* self, const kxRect* rects, kxInt32 count) {
  kxClipRect* top = topEntry(self);
  if (!top) return;
  const kxInt64 ox = self->appliedX + self->pendingX, oy = self->appliedY + self->pendingY;
  const kxRect clip{saturate(top->rect.x - ox), saturate(top->rect.y - oy), top->rect.w, top->rect.h};
  float xy[4 * 8];
  kxInt32 kept = 0;
  for (kxInt32 i = 0; i < count; ++i) {
    kxRect cut = rects[i];
    if (kxRect_intersect(&cut, &clip)) rectVertices(&cut, xy + 8 * kept++);
  }
  if (kept > 0) drawShape(self, GL_QUADS, xy, 4 * kept);
}

// The target pixels an opaque fill of the pixel rectangle lights, cut to its clip entry; false
// when the colour is not opaque or no pixel is lit.
bool opaqueCut(kxPainter* self, const kxRect& pixels, kxRect* cut) {
  kxClipRect* top = topEntry(self);
  if (!top || self->color.a != 255) return false;
  const kxInt64 ox = self->appliedX + self->pendingX, oy = self->appliedY + self->pendingY;
  *cut = kxRect{saturate(pixels.x + ox), saturate(pixels.y + oy), pixels.w, pixels.h};
  const kxRect target{0, 0, self->width, self->height};
  return kxRect_intersect(cut, &top->rect) && kxRect_intersect(cut, &target);
}

// An opaque fill that meets no pixel of the open batch joins the fills drawn before the batch, from
// the painter's second frame on. The fills' draw, untextured and unblended, is a GL state of its
// own, and the software renderer builds a vertex and a fragment program for each state the first
// time it meets it, which costs a new window's first frame more than the fills save there: that
// frame draws its fills in the batch, with the shapes' texturing, and shows the same pixels.
bool gatherFill(kxPainter* self, const kxRect& cut) {
  if (!self->framesEnded || !self->covered.words || kxPainterCoverage_meets(&self->covered, cut)) return false;
  kxPainterBatchVertex* v = kxPainterBatch_add(&self->fills, 4);
  if (!v) return false;
  self->fills.key = kxPainterBatchKey{GL_QUADS, 0, GL_MODULATE, {}, -1};
  float xy[8];
  const kxRect moved{saturate(kxInt64{cut.x} - self->appliedX), saturate(kxInt64{cut.y} - self->appliedY), cut.w,
                     cut.h};
  rectVertices(&moved, xy);
  for (int i = 0; i < 4; ++i) v[i] = {xy[2 * i], xy[2 * i + 1], 0, 0, self->color};
  return true;
}

// An opaque fill of the whole target is cleared instead, which costs the software renderer next to
// nothing: it lights the pixels the fill would light, in its colour. A clear of part of the target
// is not: GL makes it a draw of its own between two batches, dearer than a fill gathered with the
// others.
bool clearOpaque(kxPainter* self, const kxRect& cut) {
  if (cut.x != 0 || cut.y != 0 || cut.w != self->width || cut.h != self->height) return false;
  flush(self);
  useScissor(self, cut);
  const kxByteColor& c = self->color;
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

// Whole coordinates below 2^20 (with the origin moves) are drawn as pixel rectangles exactly.
bool smallCoordinates(std::initializer_list<kxInt64> values) {
  return std::all_of(values.begin(), values.end(), [](kxInt64 c) { return c > -(1 << 20) && c < (1 << 20); });
}

// A temporary buffer for count vertices (x, y pairs); null when memory runs out.
float* vertexBuffer(kxInt32 count) {
  return count > 0 ? static_cast<float*>(kxm_alloc(count * 2 * static_cast<kxInt32>(sizeof(float)))) : nullptr;
}

kxInt32 clipDepth(kxPainter* self) { return self->clips.count; }

void popEntry(kxPainter* self) {
  kxClipRect* top = topEntry(self);
  if (!top) return;
  self->pendingX -= top->translateX;
  self->pendingY -= top->translateY;
  kxPainterClipStack_pop(&self->clips);
}

// Deletes the queued texture names; runs at the end of every frame.
void deleteDeadTextures(kxPainter* self) {
  kxIntArray* dead = self->deadTextures;
  if (!dead) return;
  for (kxInt32 i = 0; i < dead->count; ++i) deleteTexture(*static_cast<kxInt32*>(kxArray_getAt(dead, i)));
  kxArray_empty(dead);
}

// The record of an image whose pixels a texture upload can read: depth 1 or 4, positive sizes,
// packed rows, pixels present; null otherwise.
const kxImageData* uploadableRecord(kxImage* image) {
  const kxImageData* d = image->imageData;
  if (!d || !d->data || (d->depth != kxImageDepth_Single && d->depth != kxImageDepth_Rgba)) return nullptr;
  if (d->width <= 0 || d->height <= 0) return nullptr;
  if (static_cast<kxInt64>(d->width) * d->depth != d->stride) return nullptr;
  return d;
}

// An image uploaded as a coverage-only texture: blending it with the environment colour and
// modulating the current colour (the painter's) by it give the same fragment, and modulating is
// the mode shapes draw with, so glyphs and shapes in turn keep one texturing state.
bool alphaOnly(kxImage* image) { return image->imageData && image->imageData->depth == kxImageDepth_Single; }

// The image's pixels, or with coverage their last (alpha) bytes alone, in the top-left corner of a
// zeroed texW x texH block, owned by the caller; null when memory runs out or the block would
// reach 2^31 bytes.
kxUInt8* paddedCopy(const kxImageData* d, kxInt32 texW, kxInt32 texH, bool coverage) {
  kxInt64 rowBytes = static_cast<kxInt64>(texW) * (coverage ? 1 : d->depth);
  kxInt64 size = rowBytes * texH;
  if (size > std::numeric_limits<kxInt32>::max()) return nullptr;
  auto* block = static_cast<kxUInt8*>(kxm_calloc(1, static_cast<kxInt32>(size)));
  if (!block) return nullptr;
  for (kxInt32 r = 0; r < d->height; ++r) {
    const kxUInt8* row = d->data + static_cast<kxInt64>(r) * d->stride;
    kxUInt8* to = block + r * rowBytes;
    if (!coverage) {
      std::copy_n(row, d->stride, to);
      continue;
    }
    for (kxInt32 x = 0; x < d->width; ++x) to[x] = row[x * d->depth + d->depth - 1];
  }
  return block;
}

// The painter forgets the image's places in textures when it changes or dies.
void listen(kxPainter* self, kxImage* image) {
  KX_CONNECT(image, "imageChanged", self, textureImageChanged);
  KX_CONNECT(image, "destroyed", self, textureImageDestroyed);
}

// The image's textures: slot 0 holds its pixels; slot 1 its place in the atlas, stored as
// -2 - corner, or for a depth-4 image drawn tinted a texture of its coverage alone.
constexpr kxInt32 kPixelsSlot = 0;
constexpr kxInt32 kCoverageSlot = 1;

// Uploads the image into a new texture of texW x texH texels kept in the slot (its pixels, or its
// coverage alone) and listens to the image; -1, nothing made, when its pixels cannot be uploaded.
kxInt32 uploadTexture(kxPainter* self, kxImage* image, kxInt32 texW, kxInt32 texH, kxInt32 slot) {
  const kxImageData* d = uploadableRecord(image);
  if (!d) return -1;
  kxInt32 limit = maxTextureSize();
  if (texW > limit || texH > limit) return -1;
  // An image of power-of-two size is its own texture; others, and coverage, are copied padded
  // with zero texels.
  const bool coverage = slot == kCoverageSlot;
  bool exact = !coverage && d->width == texW && d->height == texH;
  kxUInt8* padded = exact ? nullptr : paddedCopy(d, texW, texH, coverage);
  if (!exact && !padded) return -1;
  GLenum format = coverage || d->depth == kxImageDepth_Single ? GL_ALPHA : GL_RGBA;
  kxInt32 name = newTexture();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(name));
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), texW, texH, 0, format, GL_UNSIGNED_BYTE,
               exact ? d->data : padded);
  kxm_free(padded);
  kxImage_setImageID(image, name, slot);
  listen(self, image);
  return name;
}

// The texture an image is drawn from: its own, or the atlas with the image's corner in it.
struct ImageTexture {
  kxInt32 name;
  kxInt32 texW, texH;
  kxInt32 originX, originY;
  bool alpha;
};

bool drawable(kxPainter* self, kxImage* image, const kxRect& part) {
  return image && self->frameOpen && image != self->target && part.w != 0 && part.h != 0;
}

// The image's own texture of its pixels or its coverage, uploaded on its first draw; false when it
// cannot be.
bool ownTexture(kxPainter* self, kxImage* image, ImageTexture* out, kxInt32 slot = kPixelsSlot) {
  kxInt32 w = kxImage_getWidth(image), h = kxImage_getHeight(image);
  if (w <= 0 || h <= 0) return false;
  kxInt32 texW = powerOfTwo(w, 1), texH = powerOfTwo(h, 2);
  if (texW == 0 || texH == 0) return false;
  kxInt32 name = kxImage_getImageID(image, slot);
  if (name < 0) name = uploadTexture(self, image, texW, texH, slot);
  if (name == -1) return false;
  *out = {name, texW, texH, 0, 0, slot == kCoverageSlot || alphaOnly(image)};
  return true;
}

// A tinted image shows its coverage alone, in the painter's colour, whatever colours its pixels
// hold (an image font's glyph pages): drawn from a texture of that coverage, it keeps the texturing
// state of the shapes and the coverage glyphs, and a new window's first frame needs no state more.
bool tintedColours(kxPainter* self, kxImage* image) {
  return self->imageOp == kxImageOp_Tint && image->imageData && image->imageData->depth == kxImageDepth_Rgba;
}

// A glyph image's place in the atlas, taken on its first draw and kept in its slot 1; its own
// texture when the atlas does not take it.
bool glyphTexture(kxPainter* self, kxImage* image, ImageTexture* out) {
  if (tintedColours(self, image)) return ownTexture(self, image, out, kCoverageSlot);
  const kxInt32 stored = kxImage_getImageID(image, kCoverageSlot);
  kxInt32 corner = stored <= -2 ? -2 - stored : -1;
  if (corner == -1) {
    corner = kxPainterAtlas_place(image->imageData);
    if (corner == -1) return ownTexture(self, image, out);
    kxImage_setImageID(image, -2 - corner, kCoverageSlot);
    listen(self, image);
  }
  *out = {kxPainterAtlas_texture(), kxPainterAtlas_Side, kxPainterAtlas_Side, corner % 65536, corner / 65536, true};
  return true;
}

// Cuts a glyph drawn one texel to a pixel on whole pixels at scale 1 to its clip entry, its part
// with it: the pixels left show the same texels, and the glyph joins the batches of other entries.
// False when nothing of it is left.
bool cutToClip(kxPainter* self, kxGlyphPiece* piece) {
  kxRect& part = piece->part;
  kxClipRect* top = topEntry(self);
  if (!top || self->pixelScale != 1.0 || self->imageFx != kxImageFx_None || part.w <= 0 || part.h <= 0) return true;
  if (piece->dw != part.w || piece->dh != part.h || piece->dx != std::floor(piece->dx) ||
      piece->dy != std::floor(piece->dy) || std::abs(piece->dx) >= (1 << 20) || std::abs(piece->dy) >= (1 << 20) ||
      !smallCoordinates({self->pendingX, self->pendingY})) {
    return true;
  }
  const kxInt64 ox = self->appliedX + self->pendingX, oy = self->appliedY + self->pendingY;
  const kxRect clip{saturate(top->rect.x - ox), saturate(top->rect.y - oy), top->rect.w, top->rect.h};
  const kxRect dest{static_cast<kxInt32>(piece->dx), static_cast<kxInt32>(piece->dy), part.w, part.h};
  kxRect cut = dest;
  if (!kxRect_intersect(&cut, &clip)) return false;
  part = kxRect{part.x + cut.x - dest.x, part.y + cut.y - dest.y, cut.w, cut.h};
  piece->dx = cut.x;
  piece->dy = cut.y;
  piece->dw = cut.w;
  piece->dh = cut.h;
  return true;
}

// True when the part lands one texel to a device pixel on whole device pixels: every pixel
// centre falls on a texel centre, where the linear filter reads what the cheaper nearest one does.
bool oneToOne(kxPainter* self, const kxRect& part, double dx, double dy, double dw, double dh) {
  const double s = self->pixelScale;
  const double x = (dx + static_cast<double>(self->appliedX + self->pendingX)) * s;
  const double y = (dy + static_cast<double>(self->appliedY + self->pendingY)) * s;
  return dw * s == part.w && dh * s == part.h && x == std::floor(x) && y == std::floor(y);
}

// Adds the quad of the part (texels of the image) at the destination (logical pixels), under the
// painter's image operation, filter, mirror bits and opacity.
void addQuad(kxPainter* self, const ImageTexture& texture, const kxRect& part, double dx, double dy, double dw,
             double dh) {
  const bool tint = self->imageOp == kxImageOp_Tint;
  const bool nearest = self->imageScaleOp == kxImageScaleOp_Nearest || oneToOne(self, part, dx, dy, dw, dh);
  const kxPainterBatchKey key{GL_QUADS, texture.name, tint && !texture.alpha ? GL_BLEND : GL_MODULATE, self->color,
                              nearest ? GL_NEAREST : GL_LINEAR};
  const kxInt64 sx = kxInt64{texture.originX} + part.x, sy = kxInt64{texture.originY} + part.y;
  float s0 = static_cast<float>(sx) / texture.texW, t0 = static_cast<float>(sy) / texture.texH;
  float s1 = static_cast<float>(sx + part.w) / texture.texW;
  float t1 = static_cast<float>(sy + part.h) / texture.texH;
  if (self->imageFx & kxImageFx_MirrorH) std::swap(s0, s1);
  if (self->imageFx & kxImageFx_MirrorV) std::swap(t0, t1);
  // Placed here rather than by the model-view matrix, which would change for every image and
  // glyph; the same float steps as the matrix would take.
  auto x0 = static_cast<float>(dx), y0 = static_cast<float>(dy);
  float x1 = x0 + static_cast<float>(dw / part.w) * static_cast<float>(part.w);
  float y1 = y0 + static_cast<float>(dh / part.h) * static_cast<float>(part.h);
  float ox = 0, oy = 0;
  const Extent extent{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  kxPainterBatchVertex* v = addVertices(self, key, 4, extent, &ox, &oy);
  if (!v) return;
  const kxByteColor color = tint ? self->color : kxByteColor{255, 255, 255, static_cast<kxUInt8>(self->opacity)};
  // The quad of the corners (x0, y0), (x0, y1), (x1, y1), (x1, y0), in the order of a fan.
  v[0] = {x0 + ox, y0 + oy, s0, t0, color};
  v[1] = {x0 + ox, y1 + oy, s0, t1, color};
  v[2] = {x1 + ox, y1 + oy, s1, t1, color};
  v[3] = {x1 + ox, y0 + oy, s1, t0, color};
}

// Reads (x, y, w, h), top-down pixels of the bound framebuffer of height fbHeight, into the image
// as a depth-4 w x h image, top row first; false, image unchanged, when memory runs out.
bool readPixelsInto(kxImage* image, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h, kxInt32 fbHeight) {
  kxInt32 rowBytes = w * 4;
  auto* pixels = static_cast<kxUInt8*>(kxm_alloc(rgbaBytes(w, h)));
  if (!pixels) return false;
  kxImage_setDepth(image, kxImageDepth_Rgba);  // makes the record when the image has none
  if (!image->imageData) {
    kxm_free(pixels);
    return false;
  }
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, fbHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  for (kxInt32 top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels + top * rowBytes, pixels + (top + 1) * rowBytes, pixels + bottom * rowBytes);
  }
  kxImageData_adopt(image->imageData, pixels, kxImageDepth_Rgba, w, h, rowBytes, false);
  return true;
}

kxPainterWindowSize windowSizeOf(const kxPainter* p) {
  return {p->width,        p->height,        p->logicalWidth,  p->logicalHeight,
          p->surfaceWidth, p->surfaceHeight, p->inverseScaleX, p->inverseScaleY};
}

void restoreWindowSize(kxPainter* p, const kxPainterWindowSize& s) {
  p->width = s.width;
  p->height = s.height;
  p->logicalWidth = s.logicalWidth;
  p->logicalHeight = s.logicalHeight;
  p->surfaceWidth = s.surfaceWidth;
  p->surfaceHeight = s.surfaceHeight;
  p->inverseScaleX = s.inverseScaleX;
  p->inverseScaleY = s.inverseScaleY;
}

// Makes the image the render target: its colour texture (slot 0), framebuffer (slot 2) and depth
// renderbuffer (slot 3), the painter sized to it. False, nothing changed, without framebuffer
// objects or for an image of a size the card or a read-back cannot take.
bool beginTarget(kxPainter* self, kxImage* image) {
  const kxGLFramebufferFns* fbo = kxGLExt_framebuffer();
  kxInt32 w = kxImage_getWidth(image), h = kxImage_getHeight(image);
  if (!fbo || w <= 0 || h <= 0 || rgbaBytes(w, h) < 0) return false;
  GLint limit = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &limit);
  limit = std::min(limit, maxTextureSize());
  if (w > limit || h > limit) return false;
  // A texture cached from drawing the image goes: its pixels are about to change.
  kxPainter_textureImageChanged(self, image);
  self->windowSize = windowSizeOf(self);
  self->target = image;
  self->width = self->surfaceWidth = w;
  self->height = self->surfaceHeight = h;
  if (self->followWindow) {
    self->logicalWidth = w;
    self->logicalHeight = h;
    self->inverseScaleX = self->inverseScaleY = 1.0;
  }
  kxInt32 texture = newSurfaceTexture(w, h, nullptr);
  kxInt32 fb = -1, db = -1;
  newFramebuffer(fbo, texture, w, h, &fb, &db);
  kxImage_setImageID(image, texture, 0);
  kxImage_setImageID(image, fb, 2);
  kxImage_setImageID(image, db, 3);
  return true;
}

// Reads the picture back into the target, deletes its GL objects, gives the window its sizes back
// and announces the image's new pixels.
void endTarget(kxPainter* self) {
  kxImage* image = self->target;
  self->target = nullptr;
  bool read = readPixelsInto(image, 0, 0, self->width, self->height, self->height);
  kxInt32 fb = kxImage_getImageID(image, 2), db = kxImage_getImageID(image, 3);
  bindWindowFramebuffer();
  deleteFramebuffer(kxGLExt_framebuffer(), &fb, &db);
  deleteTexture(kxImage_getImageID(image, 0));
  for (kxInt32 slot : {0, 2, 3}) kxImage_setImageID(image, -1, slot);
  glBindTexture(GL_TEXTURE_2D, 0);
  restoreWindowSize(self, self->windowSize);
  if (read) kxSigSlot_emit<"imageChanged">(image, image);
}

// The state both ways of showing the fixed-resolution picture share: plain textured drawing in a
// bottom-up projection of w x h, cleared, moved to the picture's place.
void beginCompose(kxPainter* self, kxInt32 w, kxInt32 h) {
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glViewport(0, 0, w, h);
  glClearDepth(1);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, w, 0, h, -1, 1);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(static_cast<float>(self->fitOffsetX), static_cast<float>(self->fitOffsetY), 0);
  glEnable(GL_TEXTURE_2D);
}

void drawPicture(kxPainter* self, const float* texCoords) {
  auto fw = static_cast<float>(static_cast<kxInt32>(self->fitWidth));
  auto fh = static_cast<float>(static_cast<kxInt32>(self->fitHeight));
  const float vertices[8] = {0, 0, fw, 0, fw, fh, 0, fh};
  drawTexturedQuad(vertices, texCoords);
  glDisable(GL_TEXTURE_2D);
}

// Shows the fixed-resolution picture scaled and centred in the window.
void composeOffscreen(kxPainter* self) {
  auto s = static_cast<float>(self->textureExtentS), t = static_cast<float>(self->textureExtentT);
  if (shared.fb != -1) {
    glBindTexture(GL_TEXTURE_2D, 0);
    bindWindowFramebuffer();
    beginCompose(self, shared.screenW, shared.screenH);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(shared.tex));
    const float texCoords[8] = {0, 1 - t, s, 1 - t, s, 1, 0, 1};
    drawPicture(self, texCoords);
    return;
  }
  if (self->copyTexture == -1 || !self->copyBuffer) return;
  // Without a framebuffer object the frame was painted into the window's top-left corner.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(self->copyTexture));
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, self->height - self->logicalHeight, self->logicalWidth,
                      self->logicalHeight);
  beginCompose(self, self->width, self->height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  const float texCoords[8] = {0, 0, s, 0, s, t, 0, t};
  drawPicture(self, texCoords);
}

void deleteSharedSurface() {
  deleteFramebuffer(kxGLExt_framebuffer(), &shared.fb, &shared.db);
  deleteTexture(shared.tex);
  shared.tex = -1;
}

// Applies the frame's fixed state: the saved attribute groups, the clear, the viewport, the
// top-down projection with the pixel-scale model-view, blending and scissoring.
void setFrameState(kxPainter* self) {
  glPushAttrib(kFrameAttributes);
  const kxByteColor& c = self->clearColor;
  glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  self->depthPending = 1;
  glViewport(0, 0, self->width, self->height);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, self->width, self->height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  auto scale = static_cast<float>(self->pixelScale);
  glScalef(scale, scale, 1);
  self->appliedX = self->appliedY = 0;
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  kxPainter_setAntialiasActive(self, false);
  glPointSize(1);
  glLineWidth(1);
  self->pixelOffset = 0.375;
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  self->opacity = 255;
  self->imageOp = kxImageOp_Normal;
  self->imageFx = kxImageFx_None;
  self->imageScaleOp = kxImageScaleOp_Linear;
}

// The depth buffer of the frame's target, cleared before the first raw GL drawing of the frame
// rather than by beginPaint: the painter's own drawing never tests or writes depth, and the
// software renderer spends a read and a write of every pixel on a depth clear that keeps the
// stencil bits.
void clearDepth(kxPainter* self) {
  if (!self->depthPending) return;
  self->depthPending = 0;
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
}

// The outline is offset like the other outlines; the fill is not.
void drawRoundRectShape(kxPainter* self, const kxRect* rect, kxInt32 segments, const double* radii, bool fill) {
  if (!rect || !self->frameOpen) return;
  kxInt32 count = kxPainterShapes_roundRect(nullptr, rect, segments, radii, self->pixelOffset);
  float* v = vertexBuffer(count);
  if (!v) return;
  kxPainterShapes_roundRect(v, rect, segments, radii, self->pixelOffset);
  if (fill) {
    drawShape(self, GL_TRIANGLE_FAN, v, count);
  } else {
    drawShapeOffset(self, GL_LINE_LOOP, v, count);
  }
  kxm_free(v);
}

void drawEllipseShape(kxPainter* self, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments, bool fill) {
  if (!self->frameOpen) return;
  kxInt32 count = kxPainterShapes_ellipse(nullptr, x, y, rx, ry, segments, fill);
  float* v = vertexBuffer(count);
  if (!v) return;
  kxPainterShapes_ellipse(v, x, y, rx, ry, segments, fill);
  drawShape(self, fill ? GL_TRIANGLE_FAN : GL_LINE_LOOP, v, count);
  kxm_free(v);
}

}  // namespace

bool kxPainter::create(kxPainter* self) {
  if (!kxFields_create(self)) return false;
  self->width = self->height = 0;
  self->target = nullptr;
  self->font = nullptr;
  self->color = self->clearColor = kxByteColor{0, 0, 0, 255};
  self->opacity = 255;
  self->imageOp = kxImageOp_Normal;
  self->imageFx = kxImageFx_None;
  self->imageScaleOp = kxImageScaleOp_Linear;
  self->logicalWidth = self->logicalHeight = 0;
  self->surfaceWidth = self->surfaceHeight = 1;
  self->followWindow = 1;
  self->inverseScaleX = self->inverseScaleY = 1.0;
  self->textureExtentS = self->textureExtentT = 0.0;
  self->fitScale = 1.0;
  self->fitOffsetX = self->fitOffsetY = self->fitWidth = self->fitHeight = 0.0;
  self->offscreen = 0;
  self->copyTexture = -1;
  self->copyBuffer = nullptr;
  self->pointSize = self->lineWidth = 1;
  self->antialias = 0;
  self->pixelScale = 1.0;
  self->pixelOffset = 0.375;
  self->repaint = 1;
  self->currentElement = -1;
  self->linePatternActive = 0;
  self->linePattern = kxLinePattern{1, 0x00FF};
  self->frameOpen = 0;
  self->framesEnded = 0;
  self->depthPending = 0;
  self->pendingX = self->pendingY = 0;
  self->appliedX = self->appliedY = 0;
  self->scissorValid = 0;
  self->batch = kxPainterBatch{};
  self->fills = kxPainterBatch{};
  self->covered = kxPainterCoverage{};
  self->clips = kxPainterClipStack{};
  return true;
}

// Queued texture names that no endPaint deleted stay: the context may be gone by now.
void kxPainter::destroy(kxPainter* self) {
  // The window size goes with its painter: the painter of a later window takes it afresh.
  if (shared.windowPainter == self) {
    shared.screenW = shared.screenH = -1;
    shared.windowPainter = nullptr;
  }
  deleteTexture(self->copyTexture);
  self->copyTexture = -1;
  kxm_free(self->copyBuffer);
  self->copyBuffer = nullptr;
  kxPainterBatch_release(&self->batch);
  kxPainterBatch_release(&self->fills);
  kxPainterCoverage_release(&self->covered);
  kxPainterClipStack_release(&self->clips);
  if (kxPainterElementArray* elements = self->elements) {
    for (kxInt32 i = 0; i < elements->count; ++i) {
      auto* element = static_cast<kxPainterElement*>(kxArray_getAt(elements, i));
      if (element->vertices) kxArray_empty(element->vertices);
      if (element->indices) kxArray_empty(element->indices);
    }
    kxArray_empty(elements);
  }
  self->currentElement = -1;
  kxFields_destroy(self);
}

void kxPainter::setSize(kxPainter* self, kxInt32 width, kxInt32 height) {
  if (width <= 0 || height <= 0) return;
  if (!self->target) {
    if (width == shared.screenW && height == shared.screenH) return;
    shared.screenW = width;
    shared.screenH = height;
    shared.windowPainter = self;
  }
  self->width = self->surfaceWidth = width;
  self->height = self->surfaceHeight = height;
  if (self->followWindow) {
    self->logicalWidth = width;
    self->logicalHeight = height;
    self->inverseScaleX = self->inverseScaleY = 1.0;
  } else if (self->logicalWidth > 0 && self->logicalHeight > 0) {
    double m =
        std::min(static_cast<double>(height) / self->logicalHeight, static_cast<double>(width) / self->logicalWidth);
    self->fitScale = m;
    self->fitWidth = self->logicalWidth * m;
    self->fitHeight = self->logicalHeight * m;
    self->fitOffsetX = width * 0.5 - self->fitWidth * 0.5;
    self->fitOffsetY = height * 0.5 - self->fitHeight * 0.5;
    self->inverseScaleX = self->inverseScaleY = 1 / m;
    kxPainter_setRenderOffScreen(self, true);
  }
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool kxPainter::beginPaint(kxPainter* self, kxImage* target) {
  if (!self->repaint || self->frameOpen || !contextCurrent()) return false;
  if (target) {
    if (!beginTarget(self, target)) return false;
  } else {
    if (self->width <= 0 || self->height <= 0) return false;
    if (shared.fb != -1 && self->offscreen) {
      if (const kxGLFramebufferFns* fbo = kxGLExt_framebuffer()) {
        self->width = self->surfaceWidth;
        self->height = self->surfaceHeight;
        glBindTexture(GL_TEXTURE_2D, 0);
        fbo->bindFramebuffer(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(shared.fb));
      }
    }
  }
  setFrameState(self);
  if (self->covered.width != self->width || self->covered.height != self->height) {
    kxPainterCoverage_resize(&self->covered, self->width, self->height);
  }
  self->scissorValid = 0;
  self->frameOpen = 1;
  kxRect root{0, 0, self->width, self->height};
  return kxPainter_pushClipRect(self, &root);
}

void kxPainter::endPaint(kxPainter* self) {
  if (!self->repaint || !self->frameOpen) return;
  flush(self);
  glPopAttrib();
  self->frameOpen = 0;
  self->framesEnded = 1;
  // Entries left by unbalanced pushes go too, so the next frame starts from its own root.
  while (clipDepth(self) > 0) popEntry(self);
  applyOrigin(self);
  if (self->target) {
    endTarget(self);
  } else if (self->offscreen) {
    composeOffscreen(self);
  }
  deleteDeadTextures(self);
}

bool kxPainter::pushClipRect(kxPainter* self, const kxRect* rect) {
  if (!rect) return false;
  kxClipRect entry{};
  bool visible = true;
  kxClipRect* parent = topEntry(self);
  if (!parent) {
    entry.rect = *rect;
  } else {
    double s = self->pixelScale;
    kxInt32 sx = saturate(rect->x * s), sy = saturate(rect->y * s);
    entry.originX = saturate(static_cast<kxInt64>(parent->originX) + sx);
    entry.originY = saturate(static_cast<kxInt64>(parent->originY) + sy);
    entry.rect = kxRect{entry.originX, entry.originY, saturate(rect->w * s), saturate(rect->h * s)};
    entry.translateX = rect->x;
    entry.translateY = rect->y;
    visible = kxRect_intersect(&entry.rect, &parent->rect);
  }
  if (!kxPainterClipStack_push(&self->clips, entry)) return false;
  self->pendingX += entry.translateX;
  self->pendingY += entry.translateY;
  return visible;
}

void kxPainter::popClipRect(kxPainter* self) {
  if (self->frameOpen && clipDepth(self) <= 1) return;
  popEntry(self);
}

kxClipRect* kxPainter::getCurClipRect(kxPainter* self) { return topEntry(self); }

void kxPainter::drawImage(kxPainter* self, kxImage* image, kxInt32 sx, kxInt32 sy, kxInt32 dx, kxInt32 dy, kxInt32 sw,
                          kxInt32 sh, kxInt32 dw, kxInt32 dh) {
  kxRect part{sx, sy, sw, sh};
  kxPainter_drawImagePart(self, image, &part, dx, dy, dw, dh);
}

void kxPainter_drawImagePart(kxPainter* self, kxImage* image, const kxRect* part, double dx, double dy, double dw,
                             double dh) {
  if (!self || !part || !drawable(self, image, *part)) return;
  ImageTexture texture{};
  if (ownTexture(self, image, &texture)) addQuad(self, texture, *part, dx, dy, dw, dh);
}

void kxPainter_drawGlyphs(kxPainter* self, const kxGlyphPiece* pieces, kxInt32 count) {
  if (!self || !pieces) return;
  for (kxInt32 i = 0; i < count; ++i) {
    kxGlyphPiece piece = pieces[i];
    ImageTexture texture{};
    if (!drawable(self, piece.image, piece.part) || !cutToClip(self, &piece)) continue;
    if (glyphTexture(self, piece.image, &texture))
      addQuad(self, texture, piece.part, piece.dx, piece.dy, piece.dw, piece.dh);
  }
}

void kxPainter_flush(kxPainter* self) {
  if (!self || !self->frameOpen) return;
  flush(self);
  clearDepth(self);
  applyClip(self);
}

void kxPainter::drawImageAt(kxPainter* self, kxImage* image, kxInt32 x, kxInt32 y) {
  if (!image) return;
  kxInt32 w = kxImage_getWidth(image), h = kxImage_getHeight(image);
  kxPainter_drawImage(self, image, 0, 0, x, y, w, h, w, h);
}

void kxPainter::drawPoint(kxPainter* self, kxInt32 x, kxInt32 y) {
  if (!self->frameOpen) return;
  auto off = static_cast<float>(self->pixelOffset);
  const float v[2] = {static_cast<float>(x) + off, static_cast<float>(y) + off};
  drawShape(self, GL_POINTS, v, 1);
}

void kxPainter::drawLine(kxPainter* self, kxInt32 x1, kxInt32 y1, kxInt32 x2, kxInt32 y2) {
  if (!self->frameOpen) return;
  const bool along = (x1 == x2) != (y1 == y2);
  if (along && linesAsRects(self) && smallCoordinates({x1, y1, x2, y2, self->pendingX, self->pendingY})) {
    const kxRect pixels = y1 == y2 ? rowOfLine(x1, x2, y1) : columnOfLine(x1, y1, y2);
    return fillPixelRects(self, &pixels, 1);
  }
  auto off = static_cast<float>(self->pixelOffset);
  const float v[4] = {static_cast<float>(x1) + off, static_cast<float>(y1) + off, static_cast<float>(x2) + off,
                      static_cast<float>(y2) + off};
  drawShape(self, GL_LINES, v, 2);
}

void kxPainter::drawRect(kxPainter* self, const kxRect* rect) {
  if (!rect || !self->frameOpen) return;
  const kxInt64 x0 = rect->x, y0 = rect->y, x1 = x0 + rect->w, y1 = y0 + rect->h;
  if (rect->w > 0 && rect->h > 0 && linesAsRects(self) &&
      smallCoordinates({x0, y0, x1, y1, self->pendingX, self->pendingY})) {
    // The loop's four lines, each lighting its first pixel and not its last.
    const kxInt32 l = rect->x, t = rect->y, r = static_cast<kxInt32>(x1), b = static_cast<kxInt32>(y1);
    const kxRect sides[4] = {rowOfLine(l, r, t), columnOfLine(r, t, b), rowOfLine(r, l, b), columnOfLine(l, b, t)};
    return fillPixelRects(self, sides, 4);
  }
  float v[8];
  rectVertices(rect, v);
  drawRectShape(self, GL_LINE_LOOP, v);
}

void kxPainter::fillRect(kxPainter* self, const kxRect* rect) {
  if (!rect || !self->frameOpen) return;
  const kxInt64 x0 = rect->x, y0 = rect->y, x1 = x0 + rect->w, y1 = y0 + rect->h;
  if (self->pixelScale == 1.0 && !self->antialias &&
      smallCoordinates({x0, y0, x1, y1, self->pendingX, self->pendingY})) {
    // Moved to pixel centres, the rectangle lights the pixels it covers, in whichever order its
    // corners come.
    const kxRect pixels{static_cast<kxInt32>(std::min(x0, x1)), static_cast<kxInt32>(std::min(y0, y1)),
                        std::abs(rect->w), std::abs(rect->h)};
    kxRect cut;
    if (opaqueCut(self, pixels, &cut) && (clearOpaque(self, cut) || gatherFill(self, cut))) return;
    return fillPixelRects(self, &pixels, 1);
  }
  float v[8];
  rectVertices(rect, v);
  drawRectShape(self, GL_TRIANGLE_FAN, v);
}

void kxPainter::setColor(kxPainter* self, const kxByteColor* color) {
  if (!color) return;
  self->color =
      kxByteColor{color->r, color->g, color->b, static_cast<kxUInt8>(std::min<kxInt32>(color->a, self->opacity))};
  applyColor(self->color);
}

kxByteColor* kxPainter::getColor(kxPainter* self) { return &self->color; }

void kxPainter::setOpacity(kxPainter* self, kxInt32 opacity) { self->opacity = std::clamp(opacity, 0, 255); }

kxInt32 kxPainter::getOpacity(kxPainter* self) { return self->opacity; }

void kxPainter::setFont(kxPainter* self, kxFont* font) { self->font = font; }

kxFont* kxPainter::getFont(kxPainter* self) { return self->font; }

void kxPainter::drawText(kxPainter* self, kxString* text, kxInt32 x, kxInt32 y, kxInt32 align) {
  if (!self->font || !text) return;
  if (align == kxTextAlign_Right) {
    x -= kxFont_calcTextWidth(self->font, text);
  } else if (align == kxTextAlign_Center) {
    x -= kxFont_calcTextWidth(self->font, text) / 2;
  } else if (align != kxTextAlign_Left) {
    return;
  }
  kxFont_drawText(self->font, self, text, x, y);
}

void kxPainter::textureImageChanged(kxPainter* self, kxImage* image) {
  if (!image || !self->deadTextures) return;
  // An atlas place (below -1) is given up, not reused: the atlas only fills.
  for (kxInt32 slot : {kPixelsSlot, kCoverageSlot}) {
    kxInt32 name = kxImage_getImageID(image, slot);
    if (name >= 0) kxArray_pushBack(self->deadTextures, &name);
    kxImage_setImageID(image, -1, slot);
  }
}

void kxPainter::textureImageDestroyed(kxPainter* self, kxImage* image) { kxPainter::textureImageChanged(self, image); }

void kxPainter::setImageOp(kxPainter* self, kxInt32 op) { self->imageOp = op; }

kxInt32 kxPainter::getImageOp(kxPainter* self) { return self->imageOp; }

void kxPainter::setImageFx(kxPainter* self, kxInt32 fx) { self->imageFx = fx; }

kxInt32 kxPainter::getImageFx(kxPainter* self) { return self->imageFx; }

kxInt32 kxPainter::setImageScaleOp(kxPainter* self, kxInt32 op) { return std::exchange(self->imageScaleOp, op); }

kxInt32 kxPainter::getImageScaleOp(kxPainter* self) { return self->imageScaleOp; }

void kxPainter::setRenderOffScreen(kxPainter* self, bool on) {
  flush(self);
  self->offscreen = on;
  if (self->copyTexture != -1) {
    deleteTexture(self->copyTexture);
    kxm_free(self->copyBuffer);
    self->copyTexture = -1;
    self->copyBuffer = nullptr;
    deleteSharedSurface();
  }
  if (!on) return;
  kxInt32 sw = self->logicalWidth >= 2 ? powerOfTwo(self->logicalWidth, 1) : 1;
  kxInt32 sh = self->logicalHeight >= 3 ? powerOfTwo(self->logicalHeight, 2) : 2;
  kxInt32 bytes = rgbaBytes(sw, sh);
  if (sw == 0 || sh == 0 || sw > maxTextureSize() || sh > maxTextureSize() || bytes < 0) {
    self->offscreen = 0;  // a surface the card cannot hold: frames go to the window as they are
    return;
  }
  self->surfaceWidth = sw;
  self->surfaceHeight = sh;
  if (const kxGLFramebufferFns* fbo = kxGLExt_framebuffer()) {
    shared.tex = newSurfaceTexture(sw, sh, nullptr);
    newFramebuffer(fbo, shared.tex, sw, sh, &shared.fb, &shared.db);
  }
  self->textureExtentS = static_cast<double>(self->logicalWidth) / sw;
  self->textureExtentT = static_cast<double>(self->logicalHeight) / sh;
  self->copyBuffer = static_cast<kxUInt8*>(kxm_calloc(1, bytes));
  if (!self->copyBuffer) return;
  glEnable(GL_TEXTURE_2D);
  self->copyTexture = newTexture();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(self->copyTexture));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sw, sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, self->copyBuffer);
}

void kxPainter::mapToPixelScale(kxPainter* self, kxInt32 x, kxInt32 y, kxInt32* outX, kxInt32* outY) {
  double mx, my;
  if (self->followWindow) {
    mx = x / self->pixelScale;
    my = y / self->pixelScale;
  } else {
    mx = x * self->inverseScaleX - self->inverseScaleX * self->fitOffsetX;
    my = y * self->inverseScaleY - self->inverseScaleY * self->fitOffsetY;
  }
  if (outX) *outX = saturate(mx);
  if (outY) *outY = saturate(my);
}

void kxPainter::setPointSize(kxPainter* self, kxInt32 size) {
  flush(self);
  self->pointSize = size;
  glPointSize(static_cast<float>(size));
}

kxInt32 kxPainter::getPointSize(kxPainter* self) { return self->pointSize; }

kxInt32 kxPainter::setLineWidth(kxPainter* self, kxInt32 width) {
  flush(self);
  glLineWidth(static_cast<float>(width));
  return std::exchange(self->lineWidth, width);
}

void kxPainter::setPixelScale(kxPainter* self, double scale) { self->pixelScale = scale > 0 ? scale : 1.0; }

double kxPainter::getPixelScale(kxPainter* self) { return self->pixelScale; }

kxInt32 kxPainter::getLineWidth(kxPainter* self) { return self->lineWidth; }

void kxPainter::drawRoundRect(kxPainter* self, const kxRect* rect, kxInt32 segments, double r0, double r1, double r2,
                              double r3) {
  const double radii[4] = {r0, r1, r2, r3};
  if (!kxPainterShapes_anyRounded(radii)) return kxPainter_drawRect(self, rect);
  drawRoundRectShape(self, rect, segments, radii, false);
}

void kxPainter::fillRoundRect(kxPainter* self, const kxRect* rect, kxInt32 segments, double r0, double r1, double r2,
                              double r3) {
  const double radii[4] = {r0, r1, r2, r3};
  if (!kxPainterShapes_anyRounded(radii)) return kxPainter_fillRect(self, rect);
  drawRoundRectShape(self, rect, segments, radii, true);
}

bool kxPainter::setAntialiasActive(kxPainter* self, bool on) {
  flush(self);
  bool previous = self->antialias != 0;
  self->antialias = on;
  (on ? glEnable : glDisable)(GL_MULTISAMPLE);
  return previous;
}

bool kxPainter::getAntialiasActive(kxPainter* self) { return self->antialias != 0; }

bool kxPainter::needRepaint(kxPainter* self) { return self->repaint != 0; }

void kxPainter::invalidate(kxPainter* self) { self->repaint = 1; }

void kxPainter::drawEllipse(kxPainter* self, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments) {
  drawEllipseShape(self, x, y, rx, ry, segments, false);
}

void kxPainter::fillEllipse(kxPainter* self, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments) {
  drawEllipseShape(self, x, y, rx, ry, segments, true);
}

void kxPainter::setClearColor(kxPainter* self, const kxByteColor* color) {
  if (color) self->clearColor = *color;
}

kxByteColor kxPainter::getClearColor(kxPainter* self) { return self->clearColor; }

void kxPainter::drawPolygon(kxPainter* self, kxPointArray* points) {
  if (!points) return;
  // The count is read again at every step, as the lines may be drawn by an override.
  for (kxInt32 i = 0; i < points->count; ++i) {
    const auto* a = static_cast<const kxPoint*>(kxArray_getAt(points, i));
    const auto* b = static_cast<const kxPoint*>(kxArray_getAt(points, (i + 1) % points->count));
    if (!a || !b) return;
    kxPainter_drawLine(self, a->x, a->y, b->x, b->y);
  }
}

void kxPainter::fillPolygon(kxPainter*, kxPointArray*) {}

bool kxPainter::setLinePatternActive(kxPainter* self, bool on) {
  flush(self);
  bool previous = self->linePatternActive != 0;
  self->linePatternActive = on;
  if (on) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(self->linePattern.factor, self->linePattern.pattern);
  } else {
    glDisable(GL_LINE_STIPPLE);
  }
  return previous;
}

bool kxPainter::getLinePatternActive(kxPainter* self) { return self->linePatternActive != 0; }

kxLinePattern kxPainter::setLinePattern(kxPainter* self, kxLinePattern pattern) {
  flush(self);
  glLineStipple(pattern.factor, pattern.pattern);
  return std::exchange(self->linePattern, pattern);
}

kxLinePattern kxPainter::getLinePattern(kxPainter* self) { return self->linePattern; }

void kxPainter::captureFrameBuffer(kxPainter* self, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h, kxImage* image) {
  if (!image || w <= 0 || h <= 0 || x < 0 || y < 0 || x > self->width - w || y > self->height - h) return;
  flush(self);
  if (rgbaBytes(w, h) >= 0 && readPixelsInto(image, x, y, w, h, self->height)) {
    kxSigSlot_emit<"imageChanged">(image, image);
  }
}

kxSize kxPainter::getUniformSize(kxClassRecord*, kxInt32 w, kxInt32 h, kxInt32 maxW, kxInt32 maxH) {
  if (w <= 0 || h <= 0) return kxSize{0, 0};
  double k = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
  return kxSize{saturate(w * k), saturate(h * k)};
}

bool kxPainter_flipBuffer(kxImage* image) {
  kxImageData* d = image ? image->imageData : nullptr;
  if (!d || !d->data || d->height <= 0 || static_cast<kxInt64>(d->width) * d->depth != d->stride) return false;
  kxInt32 size = kxImageData_byteSize(d->stride, d->height);
  auto* flipped = static_cast<kxUInt8*>(kxm_alloc(size));
  if (!flipped) return false;
  for (kxInt32 r = 0; r < d->height; ++r) {
    std::copy_n(d->data + static_cast<kxInt64>(d->height - 1 - r) * d->stride, d->stride,
                flipped + static_cast<kxInt64>(r) * d->stride);
  }
  kxImageData_adopt(d, flipped, d->depth, d->width, d->height, d->stride, false);
  return true;
}

int save_screenshot(const char* path, kxInt32 w, kxInt32 h) {
  if (!path || w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) return 0;
  kxInt64 size = static_cast<kxInt64>(w) * h * 3;
  if (size > std::numeric_limits<kxInt32>::max()) return 0;
  auto* pixels = static_cast<kxUInt8*>(kxm_alloc(static_cast<kxInt32>(size)));
  if (!pixels) return 0;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_BGR, GL_UNSIGNED_BYTE, pixels);
  const kxUInt8 header[18] = {0,
                              0,
                              2,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              static_cast<kxUInt8>(w & 0xFF),
                              static_cast<kxUInt8>(w >> 8),
                              static_cast<kxUInt8>(h & 0xFF),
                              static_cast<kxUInt8>(h >> 8),
                              24,
                              0};
  // Put in place as a save of a file: a link at the name is replaced, never written through.
  const bool written = kxSaveBeside_save(path, kxSaveBesideTarget::ExistingOrNew, [&](int fd) {
    return kxSaveBeside_writeAll(fd, header, sizeof header) &&
           kxSaveBeside_writeAll(fd, pixels, static_cast<size_t>(size));
  });
  kxm_free(pixels);
  return written ? 1 : 0;
}
