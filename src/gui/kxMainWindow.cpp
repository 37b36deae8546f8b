/*
 * A top-level window that creates a GUI manager when it is created, with itself as the manager's
 * main widget, and releases that manager when destroyed. init and setAutoScale work through the
 * manager. The stored rectangles are in device pixels: the size getters divide width and height by
 * the whole display pixel scale, and setContentRect does the same to the sizes it stores. pulse
 * emits "pulsing" to whatever is connected.
 */
#include "kxMainWindow.h"

#include "kxGuiManager.h"
#include "kxPainter.h"
#include "kxScreenSpecs.h"

KX_DEFINE_CLASS(kxMainWindow)

namespace {

// The integer part of the display pixel scale, at least 1.
kxInt32 scale() {
  // The fractional part is dropped, so a scale of 1.5 gives 1, and a scale below 1 becomes 1,
  // which keeps the divisors non-zero.
  auto whole = static_cast<kxInt32>(kxScreenSpecs_getPixelScale());
  return whole > 0 ? whole : 1;
}

}  // namespace

bool kxMainWindow::create(kxMainWindow* self) {
  if (!kxSuper<kxMainWindow>()->create(self)) return false;
  // Clears the low 8 flag bits except whatever bit 0x04 held, then marks the window maximized.
  self->windowFlags = (self->windowFlags & ~0xffu) | (self->windowFlags & 0x04u) | kxWindowFlag_Maximized;
  kxWidget_setOpaque(self, true);
  kxWidget_setVisible(self->titleMenu, false);
  self->guiManager = kxGuiManager_ctor(nullptr, true);
  // A manager that cannot be allocated fails creation; it is given its main widget only after that
  // check.
  if (!self->guiManager) return false;
  kxGuiManager_setMainWidget(self->guiManager, self);
  kxWidget_setOpacity(self, 255);
  kxSigSlot_addSignal(self, "pulsing");
  return true;
}

void kxMainWindow::destroy(kxMainWindow* self) {
  kxOOP_release(self->guiManager);
  self->guiManager = nullptr;
  kxSuper<kxMainWindow>()->destroy(self);
}

void kxMainWindow::pulse(kxMainWindow* self) { kxSigSlot_emit(self, "pulsing"); }

kxRect kxMainWindow::getContentRect(kxMainWindow* self) { return self->contentRect; }

void kxMainWindow::setContentRect(kxMainWindow* self, const kxRect* rect) {
  if (!rect) return;
  // Only width and height are scaled: 1920 wide at scale 2 is stored as 960, while x and y are
  // kept as given.
  self->contentRect = {rect->x, rect->y, rect->w / scale(), rect->h / scale()};
}

kxInt32 kxMainWindow::getWidth(kxMainWindow* self) { return self->rect.w / scale(); }

kxInt32 kxMainWindow::getHeight(kxMainWindow* self) { return self->rect.h / scale(); }

kxSize kxMainWindow::getSize(kxMainWindow* self) { return {self->rect.w / scale(), self->rect.h / scale()}; }

bool kxMainWindow::init(kxMainWindow* self, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height, kxInt32 flags) {
  // Returns false while there is no manager.
  return self->guiManager && kxGuiManager_init(self->guiManager, x, y, width, height, flags);
}

void kxMainWindow::setAutoScale(kxMainWindow* self, bool on) {
  kxPainter* painter = self->guiManager ? kxGuiManager_getPainter(self->guiManager) : nullptr;
  // Without a manager or painter this does nothing.
  if (painter) kxPainter_setRenderOffScreen(painter, on);
}
