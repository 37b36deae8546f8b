// kxPainter: the 2D drawing engine over the fixed-function OpenGL pipeline. Every frame of a
// window, or every picture painted into an image, is bracketed by beginPaint and endPaint; in
// between, the drawing operations draw in logical pixels relative to the current clip entry,
// with the current colour, opacity, font, line and point settings. Clip entries nest: each push
// translates the drawing origin and narrows the scissor rectangle to the intersection of all
// enclosing ones. Primitives are gathered and drawn together while nothing between them needs
// another GL state; raw GL drawing inside a frame calls kxPainter_flush first, which draws them,
// gives GL the top entry's origin and scissor, and has the depth buffer cleared. The painter's
// size and its clip rectangles are device pixels of the target.
//
// Images are drawn through textures cached in the image's id slot 0; the texture is made on
// first draw and released at the end of the frame in which the image changes or dies. Small
// coverage-only glyph images drawn by kxPainter_drawGlyphs are kept in a shared atlas instead,
// their place in slot 1, given up when they change or die. Painting
// into an image and the fixed-resolution mode use the EXT framebuffer-object entry points,
// looked up at run time (kxGLExt.h).
//
// Every operation needs the painter's OpenGL context current on the main thread. Drawing outside
// an open frame draws nothing.
#pragma once

#include "kxByteColor.h"
#include "kxGeometry.h"
#include "kxObject.h"
#include "kxPainterBatch.h"
#include "kxPainterClipStack.h"
#include "kxPainterCoverage.h"

struct kxFont;
struct kxImage;
struct kxIntArray;
struct kxPainterElementArray;
struct kxPointArray;
struct kxString;

// How drawImage treats the image's colours.
enum kxImageOp : kxInt32 {
  // Own colours, faded by the opacity.
  kxImageOp_Normal = 0,
  // A coverage mask in the painter's colour (glyphs).
  kxImageOp_Tint = 1
};

// Mirror bits of drawImage.
enum kxImageFx : kxInt32 { kxImageFx_None = 0, kxImageFx_MirrorH = 1, kxImageFx_MirrorV = 2 };

// Texture filter of drawImage: 0 nearest, any other value linear.
enum kxImageScaleOp : kxInt32 { kxImageScaleOp_Nearest = 0, kxImageScaleOp_Linear = 1 };

// Where drawText puts x: the text's start, its end or its centre.
enum kxTextAlign : kxInt32 { kxTextAlign_Left = 0, kxTextAlign_Right = 1, kxTextAlign_Center = 2 };

// The two arguments of GL line stippling.
struct kxLinePattern {
  kxInt32 factor;
  kxUInt16 pattern;
};

// The sizes a pass into an image replaces and endPaint gives back.
struct kxPainterWindowSize {
  kxInt32 width, height, logicalWidth, logicalHeight, surfaceWidth, surfaceHeight;
  double inverseScaleX, inverseScaleY;
};

#define kxPainter_METHODS(X, C)                                                                           \
  X(C, OVERRIDE, create)                                                                                  \
  X(C, OVERRIDE, destroy)                                                                                 \
  /* Resizes the window target (device pixels); a repeat of the last window size, or a size that is \
     not positive, changes nothing. */                                                                    \
  X(C, NEW, void, setSize, kxInt32 width, kxInt32 height)                                                 \
  /* Opens a frame on the window, or on target (an image of positive size); true when it opened. \
     False, nothing changed, while repaint is clear, a frame is open, no context is current, the  \
     size is not positive, or the target cannot be painted into. */                                       \
  X(C, NEW, bool, beginPaint, kxImage* target)                                                            \
  /* Closes the open frame: state restored, a target image read back, dead textures deleted; \
     nothing without an open frame. */                                                                    \
  X(C, NEW, void, endPaint)                                                                               \
  /* Pushes a clip entry for rect (logical pixels of the current entry; device pixels for the \
     first); true when the clipped area is not empty. False, nothing pushed, for a null rect. */          \
  X(C, NEW, bool, pushClipRect, const kxRect* rect)                                                       \
  /* Pops the top entry; the root entry stays while a frame is open. */                                   \
  X(C, NEW, void, popClipRect)                                                                            \
  /* The top entry, owned by the painter until the next push or pop; null when none. */                  \
  X(C, NEW, kxClipRect*, getCurClipRect)                                                                  \
  /* Draws the source rectangle of the image (image pixels) into the destination (logical \
     pixels); nothing for a null image, zero source sizes or an image it cannot upload. */                \
  X(C, NEW, void, drawImage, kxImage* image, kxInt32 sx, kxInt32 sy, kxInt32 dx, kxInt32 dy, kxInt32 sw,   \
    kxInt32 sh, kxInt32 dw, kxInt32 dh)                                                                   \
  X(C, NEW, void, drawImageAt, kxImage* image, kxInt32 x, kxInt32 y)                                      \
  X(C, NEW, void, drawPoint, kxInt32 x, kxInt32 y)                                                        \
  X(C, NEW, void, drawLine, kxInt32 x1, kxInt32 y1, kxInt32 x2, kxInt32 y2)                               \
  X(C, NEW, void, drawRect, const kxRect* rect)                                                           \
  X(C, NEW, void, fillRect, const kxRect* rect)                                                           \
  /* The colour with its alpha limited by the opacity; a null colour is ignored. */                       \
  X(C, NEW, void, setColor, const kxByteColor* color)                                                     \
  /* The current colour, owned by the painter. */                                                         \
  X(C, NEW, kxByteColor*, getColor)                                                                       \
  /* 0 to 255 (clamped): caps later colours and is the alpha of images. */                                \
  X(C, NEW, void, setOpacity, kxInt32 opacity)                                                            \
  X(C, NEW, kxInt32, getOpacity)                                                                          \
  /* Stores the font without taking a reference. */                                                       \
  X(C, NEW, void, setFont, kxFont* font)                                                                  \
  X(C, NEW, kxFont*, getFont)                                                                             \
  /* Draws the text with the current font, x taken by kxTextAlign; nothing without a font or for \
     another alignment. */                                                                                \
  X(C, NEW, void, drawText, kxString* text, kxInt32 x, kxInt32 y, kxInt32 align)                          \
  /* Slot of an image's "imageChanged": its textures are deleted at the end of the frame. */              \
  X(C, NEW, void, textureImageChanged, kxImage* image)                                                    \
  /* Slot of an image's "destroyed": the same. */                                                         \
  X(C, NEW, void, textureImageDestroyed, kxImage* image)                                                  \
  X(C, NEW, void, setImageOp, kxInt32 op)                                                                 \
  X(C, NEW, kxInt32, getImageOp)                                                                          \
  X(C, NEW, void, setImageFx, kxInt32 fx)                                                                 \
  X(C, NEW, kxInt32, getImageFx)                                                                          \
  /* Returns the previous filter. */                                                                      \
  X(C, NEW, kxInt32, setImageScaleOp, kxInt32 op)                                                         \
  X(C, NEW, kxInt32, getImageScaleOp)                                                                     \
  /* Builds (on) or removes the fixed-resolution surface; without framebuffer objects the frame is \
     copied from the window instead. */                                                                   \
  X(C, NEW, void, setRenderOffScreen, bool on)                                                            \
  /* Converts a window position (device pixels) to logical pixels; null outputs are skipped. */           \
  X(C, NEW, void, mapToPixelScale, kxInt32 x, kxInt32 y, kxInt32* outX, kxInt32* outY)                    \
  X(C, NEW, void, setPointSize, kxInt32 size)                                                             \
  X(C, NEW, kxInt32, getPointSize)                                                                        \
  /* Returns the previous width. */                                                                       \
  X(C, NEW, kxInt32, setLineWidth, kxInt32 width)                                                         \
  /* A scale that is not positive stores 1. */                                                            \
  X(C, NEW, void, setPixelScale, double scale)                                                            \
  X(C, NEW, double, getPixelScale)                                                                        \
  X(C, NEW, kxInt32, getLineWidth)                                                                        \
  /* Radii top-left, top-right, bottom-right, bottom-left; 0.1 or less is a square corner. */             \
  X(C, NEW, void, drawRoundRect, const kxRect* rect, kxInt32 segments, double r0, double r1, double r2,    \
    double r3)                                                                                            \
  X(C, NEW, void, fillRoundRect, const kxRect* rect, kxInt32 segments, double r0, double r1, double r2,    \
    double r3)                                                                                            \
  /* Returns the previous flag. */                                                                        \
  X(C, NEW, bool, setAntialiasActive, bool on)                                                            \
  X(C, NEW, bool, getAntialiasActive)                                                                     \
  X(C, NEW, bool, needRepaint)                                                                            \
  X(C, NEW, void, invalidate)                                                                             \
  /* The ellipse in the box (x, y, 2 rx, 2 ry); segments < 1: one per pixel of circumference. */          \
  X(C, NEW, void, drawEllipse, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments)            \
  X(C, NEW, void, fillEllipse, kxInt32 x, kxInt32 y, kxInt32 rx, kxInt32 ry, kxInt32 segments)            \
  /* A null colour is ignored. */                                                                         \
  X(C, NEW, void, setClearColor, const kxByteColor* color)                                                \
  X(C, NEW, kxByteColor, getClearColor)                                                                   \
  /* The closed outline through the points; nothing for a null or empty array. */                         \
  X(C, NEW, void, drawPolygon, kxPointArray* points)                                                      \
  /* Draws nothing: filled polygons are not offered. */                                                   \
  X(C, NEW, void, fillPolygon, kxPointArray* points)                                                      \
  /* Returns the previous flag. */                                                                        \
  X(C, NEW, bool, setLinePatternActive, bool on)                                                          \
  X(C, NEW, bool, getLinePatternActive)                                                                   \
  /* Returns the previous pattern. */                                                                     \
  X(C, NEW, kxLinePattern, setLinePattern, kxLinePattern pattern)                                         \
  X(C, NEW, kxLinePattern, getLinePattern)                                                                \
  /* Copies (x, y, w, h), top-down pixels of the current target, into the image as a depth-4 \
     w x h image; nothing for a null image or a rectangle not inside the target. */                       \
  X(C, NEW, void, captureFrameBuffer, kxInt32 x, kxInt32 y, kxInt32 w, kxInt32 h, kxImage* image)         \
  /* The size w x h scaled uniformly to fit maxW x maxH; 0 x 0 when w or h is not positive. */            \
  X(C, CLASS_FN, kxSize, getUniformSize, kxInt32 w, kxInt32 h, kxInt32 maxW, kxInt32 maxH)

#define kxPainter_FIELDS(X, C)                         \
  X(C, OWN, kxPainterElementArray, elements)           \
  /* Texture names deleted at the end of the frame. */ \
  X(C, OWN, kxIntArray, deadTextures)
struct kxPainter : kxObject {
  KX_MEMBERS(kxPainter, kxObject)
  KX_FIELDS(kxPainter)
  // Size of the current render target in device pixels.
  kxInt32 width;
  kxInt32 height;
  // The image painted into during a frame, not owned.
  kxImage* target;
  kxFont* font;
  kxByteColor color;
  kxByteColor clearColor;
  kxInt32 opacity;
  kxInt32 imageOp;
  kxInt32 imageFx;
  kxInt32 imageScaleOp;
  // The fixed logical resolution; the window size while followWindow is set.
  kxInt32 logicalWidth;
  kxInt32 logicalHeight;
  // The size last given to setSize; in the fixed-resolution mode the offscreen texture's.
  kxInt32 surfaceWidth;
  kxInt32 surfaceHeight;
  kxUInt8 followWindow;
  // Window pixels to logical pixels in the fixed-resolution mode.
  double inverseScaleX;
  double inverseScaleY;
  // The used fraction of the offscreen texture.
  double textureExtentS;
  double textureExtentT;
  // Scale, position and size of the fixed-resolution picture in the window.
  double fitScale;
  double fitOffsetX;
  double fitOffsetY;
  double fitWidth;
  double fitHeight;
  kxUInt8 offscreen;
  // The painter's own offscreen copy texture (-1 = none) and its pixel store.
  kxInt32 copyTexture;
  kxUInt8* copyBuffer;
  kxInt32 pointSize;
  kxInt32 lineWidth;
  kxUInt8 antialias;
  double pixelScale;
  // Added to points, lines and outlines so that they fall on pixel centres.
  double pixelOffset;
  kxUInt8 repaint;
  kxInt32 currentElement;
  kxUInt8 linePatternActive;
  kxLinePattern linePattern;
  // Set between a beginPaint that opened a frame and its endPaint.
  kxUInt8 frameOpen;
  // Set by the end of the painter's first frame.
  kxUInt8 framesEnded;
  // Set while the open frame's depth buffer is still to be cleared, before its first raw GL drawing.
  kxUInt8 depthPending;
  // The window's sizes while a pass paints into an image.
  kxPainterWindowSize windowSize;
  // Clip origin moves (logical pixels) that the model-view matrix has yet to take, and the
  // scissor GL holds while scissorValid is set: both reach GL with the next draw.
  kxInt64 pendingX;
  kxInt64 pendingY;
  kxRect scissor;
  kxUInt8 scissorValid;
  // The origin moves the model-view matrix has taken since the frame began (logical pixels).
  kxInt64 appliedX;
  kxInt64 appliedY;
  // Primitives waiting to be drawn together; drawn before anything that needs them on the
  // target: another GL state, the end of the frame, a read-back, kxPainter_flush.
  kxPainterBatch batch;
  // Opaque fills that meet nothing the batch may light, drawn before it without blending from the
  // painter's second frame on, and the batch's pixels they are kept off.
  kxPainterBatch fills;
  kxPainterCoverage covered;
  // The clip entries, the root at the bottom while a frame is open.
  kxPainterClipStack clips;
};
KX_CLASS(kxPainter)

// drawImage with a destination of fractional logical pixels: the part (x, y, w, h) of the image
// at (dx, dy), dw x dh large. Fonts made for the display's scale place their glyphs by it on
// whole device pixels that logical whole numbers cannot reach.
void kxPainter_drawImagePart(kxPainter* painter, kxImage* image, const kxRect* part, double dx, double dy, double dw,
                             double dh);

// One glyph for kxPainter_drawGlyphs: the part of its image (image pixels) and its destination
// (logical pixels), as kxPainter_drawImagePart takes them.
struct kxGlyphPiece {
  kxImage* image;
  kxRect part;
  double dx, dy, dw, dh;
};

// Draws the pieces in order, each as kxPainter_drawImagePart would, with one draw for each run of
// pieces from one texture: coverage-only images small enough share the atlas of kxPainterAtlas.h
// with each other and with the shapes. Pieces that cannot be drawn are skipped.
void kxPainter_drawGlyphs(kxPainter* painter, const kxGlyphPiece* pieces, kxInt32 count);

// Draws the primitives the painter has gathered and gives GL the top clip entry's origin and
// scissor; nothing without an open frame. The first call of a frame also clears the target's depth
// buffer, for the raw GL drawing that follows: the painter's own drawing never uses depth.
void kxPainter_flush(kxPainter* painter);

// Reverses the order of the image's pixel rows into a new buffer that replaces the old one; false,
// image unchanged, for a null image, one without pixels or one whose stride is not width x depth.
bool kxPainter_flipBuffer(kxImage* image);
// Writes the bottom-left w x h pixels of the current framebuffer as an uncompressed 24-bit TGA
// file, put in place by one rename of a synced copy beside it (kxSaveBeside.h), so a link at the
// name is replaced rather than written through; 1 when the file is in place, 0 for sizes outside
// 1..65535, no memory, or a file that cannot be written.
int save_screenshot(const char* path, kxInt32 w, kxInt32 h);
