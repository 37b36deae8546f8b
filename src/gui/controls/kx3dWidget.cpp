#include "kx3dWidget.h"

#include <GL/gl.h>

#include "kx3dRender.h"
#include "kxByteColor.h"
#include "kxPainter.h"

KX_DEFINE_CLASS(kx3dWidget)

kx3dRender* kx3dWidget::_renderer_ = nullptr;

namespace {

// Everything the renderer or a subclass may change that the 2D painting relies on.
constexpr GLbitfield k3dAttributes = GL_VIEWPORT_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT |
                                     GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_LINE_BIT |
                                     GL_POINT_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT;

}  // namespace

kx3dRender* kx3dWidget_renderer() { return kx3dWidget::_renderer_; }

void kx3dWidget::classInit(kxClassRecord*) {
  if (!_renderer_) _renderer_ = kx3dRender_ctor(nullptr, true);
}

void kx3dWidget::classDestroy(kxClassRecord*) { kxOOP_releaseField(_renderer_); }

bool kx3dWidget::create(kx3dWidget* self) { return kxSuper<kx3dWidget>()->create(self); }

void kx3dWidget::destroy(kx3dWidget* self) { kxSuper<kx3dWidget>()->destroy(self); }

// The 3D drawing is wrapped in a save and restore of the GL state instead of a new start of the
// 2D frame, which would clear the surface under the current clip and save the state once more.
void kx3dWidget::paint(kx3dWidget* self, kxPainter* painter) {
  kxSuper<kx3dWidget>()->paint(self, painter);
  kxInt32 w = self->rect.w, h = self->rect.h;
  kxByteColor blue;
  kxByteColor_set(&blue, 0, 76, 180, 255);
  kxPainter_setColor(painter, &blue);
  kxRect all{0, 0, w, h};
  kxPainter_fillRect(painter, &all);
  kx3dRender* renderer = _renderer_;
  if (!renderer) return;
  kxPainter_flush(painter);
  double scale = painter->pixelScale > 0 ? painter->pixelScale : 1;
  kxPoint at = kxWidget_getAbsolutePos(self);
  glPushAttrib(k3dAttributes);
  kx3dRender_setViewPort(renderer, kxInt32(at.x * scale), kxInt32(painter->height - (at.y + h) * scale),
                         kxInt32(w * scale), kxInt32(h * scale));
  kx3dWidget_beginRender(self, renderer);
  kx3dWidget_render(self, renderer);
  kx3dWidget_endRender(self, renderer);
  glPopAttrib();
}

void kx3dWidget::beginRender(kx3dWidget*, kx3dRender* renderer) { kx3dRender_beginRender(renderer); }

void kx3dWidget::endRender(kx3dWidget*, kx3dRender* renderer) { kx3dRender_endRender(renderer); }

void kx3dWidget::render(kx3dWidget*, kx3dRender*) {}
