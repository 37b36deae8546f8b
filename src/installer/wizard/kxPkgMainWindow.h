// kxPkgMainWindow: the installer's only window, 500 x 450: the package's banner, 500 x 200,
// over the wizard's page stack (language, appearance when the package asks for one,
// installation). It holds the package description and owns the single installer thread object, which
// the pages reach through kxPkgInstaller_getInstance. Its title welcomes the user to the
// product's installation in the current language.
#pragma once

#include "kxMainWindow.h"

struct kxGuiManager;
struct kxPkgFormat;
struct kxPkgInstaller;
struct kxViewContainerManager;

// The window's size and the banner's.
inline constexpr kxInt32 kxPkgMainWindow_Width = 500;
inline constexpr kxInt32 kxPkgMainWindow_Height = 450;
inline constexpr kxInt32 kxPkgMainWindow_BannerHeight = 200;

#define kxPkgMainWindow_METHODS(X, C)                                                            \
  X(C, OVERRIDE, create)                                                                         \
  /* Sets the title again. */                                                                    \
  X(C, OVERRIDE, localeChanged)                                                                  \
  /* Logs that the window's first frame is being drawn. */                                       \
  X(C, OVERRIDE, realized)                                                                       \
  /* Keeps a copy of tempDir and the package (which stays start-up's and outlives the window),  \
     handing it to the installer. Once, before start. */                                         \
  X(C, NEW, void, setData, const char* tempDir, kxPkgFormat* package)                            \
  /* Builds the banner and the pages and shows the first page. Once, after setData. */           \
  X(C, NEW, void, start)                                                                         \
  /* Starts the installer thread. */                                                             \
  X(C, NEW, void, slotStartInstall)

#define kxPkgMainWindow_FIELDS(X, C)                                                              \
  /* First, so that it goes first: the worker reads the package, and is stopped and joined before \
     the package can go. */                                                                       \
  X(C, OWN, kxPkgInstaller, pkgInstaller)                                                         \
  X(C, OWN, kxString, tempDir)                                                                    \
  /* The title last set. */                                                                       \
  X(C, OWN, kxString, title)                                                                      \
  /* A child of the window once start has laid it out; held (one reference) until then. */        \
  X(C, OWN, kxViewContainerManager, pageManager)                                                  \
  /* Start-up keeps the package until the window is gone. */                                      \
  X(C, LINK, kxPkgFormat, pkgFormat)
struct kxPkgMainWindow : kxMainWindow {
  KX_MEMBERS(kxPkgMainWindow, kxMainWindow)
  KX_FIELDS(kxPkgMainWindow)
};
KX_CLASS(kxPkgMainWindow)

// Opens the desktop window at (x, y, width, height) (kxMainWindow_init); false, with a line in the
// log and on standard error, when no window could be opened.
bool kxPkgMainWindow_init(kxPkgMainWindow* window, kxInt32 x, kxInt32 y, kxInt32 width, kxInt32 height,
                          kxInt32 flags);
// The text the window shows as its title (the translated welcome line without its line end);
// an owned copy in out.
void kxPkgMainWindow_titleText(kxString* out);
// The title last set; the window's own string.
kxString* kxPkgMainWindow_getTitle(kxPkgMainWindow* window);
// The banner picture (first child after start), or null; owned by the window.
kxWidget* kxPkgMainWindow_banner(kxPkgMainWindow* window);
// A new 500 x 200 copy of the banner, or null (logged) when it is not a 4-channel image with
// pixels; the caller owns the copy.
kxImage* kxPkgMainWindow_bannerImage(kxImage* banner);
