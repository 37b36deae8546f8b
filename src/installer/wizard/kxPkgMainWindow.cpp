/*
 * Assembles the installer window around the package it is given. setData stores the package and
 * passes it to the installer object. start then lays out a vertical column holding the banner
 * picture and the page manager, adds the pages and starts the manager. The title text is built
 * from the installer's package, not from the window's field, and is rebuilt on each locale change.
 */
#include "kxPkgMainWindow.h"

#include <string>

#include "kxGuiManager.h"
#include "kxImage.h"
#include "kxLc.h"
#include "kxOSWindow.h"
#include "kxPicture.h"
#include "kxPkgFormat.h"
#include "kxPkgInstallPage.h"
#include "kxPkgInstaller.h"
#include "kxPkgLanguagePage.h"
#include "kxPkgText.h"
#include "kxPkgThemeDecoratorPage.h"
#include "kxString.h"
#include "kxWindow.h"
#include "kxpkg.h"
#include "kxVBoxLayout.h"
#include "kxViewContainerManager.h"

KX_DEFINE_CLASS(kxPkgMainWindow)

namespace {

// The whole text is compared, so only exactly "Default" counts; an empty name does not.
bool isDefaultName(kxString* field) { return std::string(kxString_get(field)) == "Default"; }

void addBanner(kxPkgMainWindow* self, kxVBoxLayout* layout) {
  kxPicture* picture = kxPicture_ctor(nullptr, true);
  if (!picture) return;
  kxWidget_setMaximumWidth(picture, kxPkgMainWindow_Width);
  kxWidget_setMaximumHeight(picture, kxPkgMainWindow_BannerHeight);
  // The page stack would take every pixel it can: the banner keeps its own height.
  kxWidget_setSizeFlagH(picture, kxSizeFlag_Fixed);
  // Without a package or a usable banner the picture gets a null image, but it keeps its fixed
  // size.
  kxImage* image = self->pkgFormat ? kxPkgMainWindow_bannerImage(self->pkgFormat->banner) : nullptr;
  kxPicture_setImage(picture, image);
  kxLayout_addWidget(layout, picture);
}

// Pages are made only once the installer holds the package: their texts read it.
void addPages(kxPkgMainWindow* self) {
  kxViewContainerManager* stack = self->pageManager;
  kxViewContainerManager_addRootView(stack, kxPkgLanguagePage_ctor(nullptr, true));
  kxPkgFormat* package = self->pkgFormat;
  // The appearance page is added only when the package names a colour scheme or decorator other
  // than "Default"; without a package it is left out. The language page is the root and the
  // install page comes last.
  if (package && (!isDefaultName(package->colorScheme) || !isDefaultName(package->decorator))) {
    kxViewContainerManager_addView(stack, kxPkgThemeDecoratorPage_ctor(nullptr, true));
  }
  kxViewContainerManager_addView(stack, kxPkgInstallPage_ctor(nullptr, true));
}

}  // namespace

bool kxPkgMainWindow::create(kxPkgMainWindow* self) {
  if (!kxFields_create(self)) return false;
  // The extra reference keeps pageManager alive until start puts it in the layout.
  kxBaseClass_ref(self->pageManager);
  return true;
}

void kxPkgMainWindow::localeChanged(kxPkgMainWindow* self) {
  kxPkgMainWindow_titleText(self->title);
  kxWindow_setTitle(self, self->title);
  // The OS window title is set only when guiManager is there; the window's own title always is.
  if (self->guiManager) kxOSWindow_setWindowTitle(self->guiManager, kxString_get(self->title));
}

void kxPkgMainWindow::realized(kxPkgMainWindow* self) {
  kxSuper<kxPkgMainWindow>()->realized(self);
  kxLc_log("kxpkg: first frame\n");
}

void kxPkgMainWindow::setData(kxPkgMainWindow* self, const char* tempDir, kxPkgFormat* package) {
  kxString_set(self->tempDir, tempDir ? tempDir : "");
  self->pkgFormat = package;
  // This must come before start: addPages and the pages' texts read pkgFormat and the installer's
  // package.
  kxPkgInstaller_setData(self->pkgInstaller, self->pkgFormat);
}

void kxPkgMainWindow::start(kxPkgMainWindow* self) {
  kxVBoxLayout* layout = kxVBoxLayout_ctor(nullptr, true);
  if (!layout) return;
  kxLayout_setMargin(layout, 0);
  kxWidget_setLayout(self, layout);
  // The banner is added before the page manager, so it sits above the pages.
  addBanner(self, layout);
  kxLayout_addWidget(layout, self->pageManager);
  addPages(self);
  kxViewContainerManager_start(self->pageManager);
}

void kxPkgMainWindow::slotStartInstall(kxPkgMainWindow* self) { kxThread_exec(self->pkgInstaller); }

bool kxPkgMainWindow_init(kxPkgMainWindow* window, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height,
                          kxInt32 flags) {
  // A null window counts as a failure and is reported the same way.
  if (window && kxMainWindow_init(window, x, y, width, height, flags)) return true;
  kxpkg_sayStartupFailure("kxpkg: unable to open the installer's window\n");
  return false;
}

void kxPkgMainWindow_titleText(kxString* out) {
  kxPkgInstaller* installer = kxPkgInstaller_getInstance();
  kxPkgFormat* package = kxPkgInstaller_getData(installer);
  kxString* version = kxString_ctor(nullptr, true);
  if (package && version) kxPkgFormat_getFullVersion(package, version);
  std::string title = kxPkgText_format("Welcome to %s %s installation\n", package ? kxString_get(package->productName) : "",
                                       version ? kxString_get(version) : "");
  // A window title is one line: the line end of the text is not shown.
  while (!title.empty() && (title.back() == '\n' || title.back() == '\r')) title.pop_back();
  kxString_set(out, title.c_str());
  kxOOP_release(version);
}

kxString* kxPkgMainWindow_getTitle(kxPkgMainWindow* window) { return window ? window->title : nullptr; }

kxWidget* kxPkgMainWindow_banner(kxPkgMainWindow* window) {
  return window && kxTree_getChildCount(window) > 0 ? kxOOP_cast<kxWidget>(kxTree_getChildAt(window, 0)) : nullptr;
}

kxImage* kxPkgMainWindow_bannerImage(kxImage* banner) {
  // Only depth 4 is accepted. The image must also have positive sizes and a pixel buffer before it
  // is resized to 500 x 200.
  const bool usable = banner && kxImage_isValid(banner) && kxImage_getDepth(banner) == 4 && kxImage_getWidth(banner) > 0 &&
                      kxImage_getHeight(banner) > 0 && kxImage_getPixelBuffer(banner);
  kxImage* image = usable ? kxImage_resized(banner, kxPkgMainWindow_Width, kxPkgMainWindow_BannerHeight) : nullptr;
  // The log line is written only for a valid, non-empty banner that was refused, so a package
  // without a banner logs nothing.
  if (!image && banner && kxImage_isValid(banner) && kxImage_getWidth(banner) > 0) {
    kxLc_log("kxpkg: the package's banner is not a 4-channel image; none is shown\n");
  }
  return image;
}
