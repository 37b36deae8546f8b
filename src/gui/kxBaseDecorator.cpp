/*
 * The base decorator: every draw operation is empty. getImage joins getImagePath's folder and the
 * name into "<folder>/<name>.png" and loads that path.
 */
#include "kxBaseDecorator.h"

#include <cstdio>

#include "kxImage.h"

KX_DEFINE_CLASS(kxBaseDecorator)

void kxBaseDecorator::drawButtonPanel(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, kxInt32, bool, bool) {}

void kxBaseDecorator::drawScrollButton(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, kxInt32, kxInt32, bool,
                                       bool) {}

void kxBaseDecorator::drawSpinButton(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, kxInt32, bool, bool) {}

void kxBaseDecorator::drawTitleBar(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, bool) {}

void kxBaseDecorator::drawBorder(kxBaseDecorator*, kxPainter*, kxInt32, const kxRect*, bool) {}

kxImage* kxBaseDecorator::getImage(kxBaseDecorator* self, const char* name) {
  if (!name) return nullptr;
  char path[256];
  const char* folder = kxBaseDecorator_getImagePath(self);
  // A null folder counts as empty. With the base's "" folder, the name "kx_spinup" gives
  // "/kx_spinup.png".
  int length = std::snprintf(path, sizeof path, "%s/%s.png", folder ? folder : "", name);
  // A path of 256 characters or more would have been cut short, so null is returned instead of
  // loading a shortened path.
  if (length < 0 || length >= static_cast<int>(sizeof path)) return nullptr;
  return kxImage_loadImage(path);
}

const char* kxBaseDecorator::getImagePath(kxBaseDecorator*) { return ""; }
