// kxGuiApplication: the application object of windowed programs. On top of kxApplication's loop,
// settings, locale and timers it holds the toolkit-wide defaults that every widget falls back to
// (palette, decorator, font, cursors, window icon), the named system cursors, the class-image
// registry, the font folders and the main window. Those defaults are class-wide: they exist from
// the class's registration on, before any application object, and are released by its class
// destroy. init loads the fonts and applies the colour scheme and decorator named in the
// settings' "app/gui" section ("theme", "decorator"); names that do not exist keep the defaults.
// Signals: "sigPaletteChanged" (the new default palette), "sigPaletteColorChanged" (the role).
// Main thread only.
#pragma once

#include "kxApplication.h"

struct kxBaseDecorator;
struct kxFont;
struct kxGuiManager;
struct kxImage;
struct kxMainWindow;
struct kxMouseCursor;
struct kxPalette;
struct kxStringArray;
struct kxWidget;

#define kxGuiApplication_METHODS(X, C)                                                                               \
  X(C, CLASS_HOOK, classInit)                                                                                        \
  X(C, CLASS_HOOK, classDestroy)                                                                                     \
  X(C, OVERRIDE, create)                                                                                             \
  X(C, OVERRIDE, destroy)                                                                                            \
  /* kxApplication's init, then the fonts, the colour scheme and the decorator; false only when                      \
     kxApplication's init fails. */                                                                                  \
  X(C, OVERRIDE, init)                                                                                               \
  /* Runs the window's frames until the window closes, then ends the loop (exit code 0 unless                        \
     terminate gave another); without a main window it ends the loop at once. */                                     \
  X(C, OVERRIDE, mainLoop)                                                                                           \
  /* kxApplication's terminate, then the window is closed, which ends mainLoop. */                                   \
  X(C, OVERRIDE, terminate)                                                                                          \
  /* Queues a quit event for the next frame; nothing without a main window. */                                       \
  X(C, OVERRIDE, quit)                                                                                               \
  /* Tells the main window's tree, parents before children; nothing without a main window. */                        \
  X(C, OVERRIDE, localeChanged)                                                                                      \
  X(C, NEW, void, slotMainWindowTitleChanged, kxString* title)                                                       \
  X(C, NEW, void, slotPaletteColorChanged, kxInt32 role)                                                             \
  /* The default palette, owned by the class; never null once the class is registered. */                            \
  X(C, CLASS_FN, kxPalette*, getPalette)                                                                             \
  /* Makes a copy of the palette the default (the palette stays the caller's); null is ignored. */                   \
  X(C, CLASS_FN, void, setPalette, kxPalette* palette)                                                               \
  /* The default font, watched weakly; null when none is set or it has died. */                                      \
  X(C, CLASS_FN, kxFont*, getFont)                                                                                   \
  X(C, CLASS_FN, void, setFont, kxFont* font)                                                                        \
  /* The default decorator, owned by the class. */                                                                   \
  X(C, CLASS_FN, kxBaseDecorator*, getDecorator)                                                                     \
  /* The class takes a reference to the decorator (a new one thus passes to it) and releases the                     \
     previous default; null and the current default are ignored. */                                                  \
  X(C, CLASS_FN, void, setDecorator, kxBaseDecorator* decorator)                                                     \
  /* The main window, or null (also once it has died); not referenced for the caller. */                             \
  X(C, CLASS_FN, kxMainWindow*, getMainWindow)                                                                       \
  /* Registers the window while no main window lives (later calls change nothing) and follows its                    \
     title. The application releases it at its destroy. */                                                           \
  X(C, CLASS_FN, void, setMainWindow, kxMainWindow* window)                                                          \
  /* The main window's GUI manager, or null; not referenced for the caller. */                                       \
  X(C, CLASS_FN, kxGuiManager*, getGuiManager)                                                                       \
  /* Adds the pair; a class already present keeps its first path, null texts are ignored. */                         \
  X(C, CLASS_FN, void, registerClassImage, const char* className, const char* imagePath)                             \
  /* The class's image path, owned by the registry; "" when the class has none. */                                   \
  X(C, CLASS_FN, const char*, getClassImagePath, const char* className)                                              \
  /* Replaces the list's content by "class : path" entries in class-name order; nothing for null. */                 \
  X(C, CLASS_FN, void, getImageClassesList, kxStringArray* list)                                                     \
  /* The application cursor (the Arrow cursor), held by the class. */                                                \
  X(C, CLASS_FN, kxMouseCursor*, getMouseCursor)                                                                     \
  /* The override cursor (held by the class) wins over every other until restored. */                                \
  X(C, CLASS_FN, void, overrideMouseCursor, kxMouseCursor* cursor)                                                   \
  X(C, CLASS_FN, void, restoreMouseCursor)                                                                           \
  X(C, CLASS_FN, kxMouseCursor*, getOverrideCursor)                                                                  \
  /* The cursor registered under the key, held by the class; the application cursor for an                           \
     unknown key. */                                                                                                 \
  X(C, CLASS_FN, kxMouseCursor*, getSystemMouseCursor, const char* key)                                              \
  /* 1 when the cursor was registered under the key (the class takes a reference); 0 for a null                      \
     cursor or key or a key in use. */                                                                               \
  X(C, CLASS_FN, kxInt32, addSystemMouseCursor, const char* key, kxMouseCursor* cursor)                              \
  /* The cursor to show now: the override, else the one of the widget under the mouse, else the                      \
     application cursor; not referenced for the caller. */                                                           \
  X(C, CLASS_FN, kxMouseCursor*, getCurrentMouseCursor)                                                              \
  /* The window icon, held by the class (null clears it). */                                                         \
  X(C, CLASS_FN, void, setImageIcon, kxImage* image)                                                                 \
  X(C, CLASS_FN, kxImage*, getImageIcon)                                                                             \
  /* Whether the software cursor is painted; setMouseCursorVisible answers the previous flag. */                     \
  X(C, CLASS_FN, bool, setMouseCursorVisible, bool visible)                                                          \
  X(C, CLASS_FN, bool, getMouseCursorVisible)                                                                        \
  /* 1 when a copy of the path was appended to the font folders; 0 for null or a path listed. */                     \
  X(C, CLASS_FN, kxInt32, addFontPath, kxString* path)                                                               \
  /* Replaces the list's content by copies of the font folders; nothing for null. */                                 \
  X(C, CLASS_FN, void, getFontPaths, kxStringArray* list)                                                            \
  /* A new image of the class's registered path, owned by the caller; null when none loads. */                       \
  X(C, CLASS_FN, kxImage*, getClassImage, const char* className)                                                     \
  X(C, CLASS_FN, kxImage*, getObjectImage, kxBaseClass* object)                                                      \
  /* Every application has these from its creation: the default palette was replaced (palette) or one of its colours \
   * changed (role). */                                                                                              \
  X(C, SIGNAL_AT_CREATE, "sigPaletteChanged", kxPalette*)                                                            \
  X(C, SIGNAL_AT_CREATE, "sigPaletteColorChanged", kxInt32)

struct kxGuiApplication : kxApplication {
  KX_MEMBERS(kxGuiApplication, kxApplication)
};
KX_CLASS(kxGuiApplication)

// Calls the widget's localeChanged, then does the same for its children in child order, depth
// first. Nothing for a null widget.
void kxGuiApplication_propagateLocaleChanged(kxWidget* widget);
