// kxGuiDefaults: the toolkit-wide defaults that widgets without a look resource of their own (and
// without an ancestor that has one) fall back to: the default palette, decorator, font, mouse
// cursor and window icon. They are class-wide state of the windowed application; they exist
// before any application object and are shared by every widget.
#pragma once

struct kxBaseDecorator;
struct kxFont;
struct kxImage;
struct kxMouseCursor;
struct kxPalette;

// The default palette, made on first use from the first colour scheme; owned by the defaults.
// Null only when no memory is left.
kxPalette* kxGuiDefaults_getPalette();
// Replaces the default palette by a copy of the given one (which stays the caller's); null is
// ignored.
void kxGuiDefaults_setPalette(kxPalette* palette);
// The default decorator, owned by the defaults; null while none is set.
kxBaseDecorator* kxGuiDefaults_getDecorator();
// Makes the decorator the default: the defaults take a reference (a new decorator's only owner thus
// becomes the defaults) and release the previous one. Null, and the current default, are ignored.
void kxGuiDefaults_setDecorator(kxBaseDecorator* decorator);
// The default font, watched weakly: null while none is set and once the font has died.
kxFont* kxGuiDefaults_getFont();
void kxGuiDefaults_setFont(kxFont* font);
// The application cursor, held by the defaults; null while none is set.
kxMouseCursor* kxGuiDefaults_getMouseCursor();
void kxGuiDefaults_setMouseCursor(kxMouseCursor* cursor);
// The override cursor, shown instead of every other while set (a window's resize cursor during a
// drag, whatever the mouse passes over); held by the defaults, null while none is set.
kxMouseCursor* kxGuiDefaults_getOverrideCursor();
// Sets (cursor) or clears (null) the override cursor.
void kxGuiDefaults_overrideMouseCursor(kxMouseCursor* cursor);
// The window icon, held by the defaults (one reference); null while none is set.
kxImage* kxGuiDefaults_getImageIcon();
void kxGuiDefaults_setImageIcon(kxImage* image);
// Whether the software cursor is painted (on at start); the setter answers the previous flag.
bool kxGuiDefaults_getCursorVisible();
bool kxGuiDefaults_setCursorVisible(bool visible);
// Releases every default (the class destroy of the windowed application).
void kxGuiDefaults_release();
