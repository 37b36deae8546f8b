/*
 * Builds the application's root window and opens its desktop window. create resets the window
 * flags, registers this window as the application's main window, then makes a GUI manager with
 * this window as its main widget. init later opens the desktop window through that manager. Size
 * queries divide the stored device-pixel size by the integer display scale.
 */
#include "kxMainWindow.h"

#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxMenu.h"
#include "kxOSWindow.h"
#include "kxPainter.h"
#include "kxScreenSpecs.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxMainWindow)

namespace {

// The integer part of the display pixel scale, at least 1.
kxInt32 scale() {
  // The cast truncates, so 1.5 gives 1 and 2.75 gives 2; a scale below 1 truncates to 0, which
  // becomes 1 so later divisions never divide by zero.
  auto whole = static_cast<kxInt32>(kxScreenSpecs_getPixelScale());
  return whole > 0 ? whole : 1;
}

// Maximised, without title bar, border, buttons, title menu or resizing, opaque at full opacity.
void initMainWindow(kxMainWindow* self) {
  // Clears the low eight flag bits except bit 0x04, then adds the maximised flag; bits above the
  // low byte are kept.
  self->windowFlags = (self->windowFlags & ~0xffu) | (self->windowFlags & 0x04u) | kxWindowFlag_Maximized;
  kxWidget_setOpaque(self, true);
  kxWidget_setVisible(self->titleMenu, false);
  kxWidget_setOpacity(self, 255);
}

}  // namespace

bool kxMainWindow::create(kxMainWindow* self) {
  if (!kxFields_create(self)) return false;
  initMainWindow(self);
  kxGuiApplication_setMainWindow(self);
  self->guiManager = kxGuiManager_ctor(nullptr, true);
  if (!self->guiManager) return false;
  kxGuiManager_setMainWidget(self->guiManager, self);
  return true;
}

// A copy has no GUI manager of its own.
kxBaseClass* kxMainWindow::clone(kxMainWindow* self, kxMainWindow* destination) {
  if (!kxFields_cloneFresh(self, destination)) return nullptr;
  initMainWindow(destination);
  return destination;
}

void kxMainWindow::pulse(kxMainWindow* self) { kxSigSlot_emit<"pulsing">(self); }

bool kxMainWindow::wantsEveryFrame(kxMainWindow* self) { return kxSigSlot_connectionCount(self, "pulsing") > 0; }

kxRect kxMainWindow::getContentRect(kxMainWindow* self) { return self->contentRect; }

void kxMainWindow::setContentRect(kxMainWindow* self, const kxRect* rect) {
  if (!rect) return;
  // Only width and height are scaled: at scale 2, {10, 20, 801, 600} is stored as {10, 20, 400,
  // 300}, with the odd width truncated.
  self->contentRect = {rect->x, rect->y, rect->w / scale(), rect->h / scale()};
}

kxInt32 kxMainWindow::getWidth(kxMainWindow* self) { return self->rect.w / scale(); }

kxInt32 kxMainWindow::getHeight(kxMainWindow* self) { return self->rect.h / scale(); }

kxSize kxMainWindow::getSize(kxMainWindow* self) { return {self->rect.w / scale(), self->rect.h / scale()}; }

// The desktop window opens with the title given before it existed.
bool kxMainWindow::init(kxMainWindow* self, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height, kxInt32 flags) {
  // A window without a GUI manager returns false before any desktop window is opened.
  if (!self->guiManager || !kxGuiManager_init(self->guiManager, x, y, width, height, flags)) return false;
  if (kxString* title = kxWindow_getTitle(self)) kxOSWindow_setWindowTitle(self->guiManager, kxString_get(title));
  return true;
}

void kxMainWindow::setAutoScale(kxMainWindow* self, bool on) {
  kxPainter* painter = self->guiManager ? kxGuiManager_getPainter(self->guiManager) : nullptr;
  if (painter) kxPainter_setRenderOffScreen(painter, on);
}
