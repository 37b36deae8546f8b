// kxPkgBasePage: the frame of every page of the installer's wizard: a titled group box holding
// the page's own widgets and, under it, Back, Next and Cancel. Back and Next move through the
// main window's page stack with slides from the left and from the right; they are shown only
// when the stack holds a page before or after this one. Cancel asks before the installer ends.
// The buttons call the page's slots through the page's own class, so a page that overrides a
// slot gets the click.
#pragma once

#include "kxViewContainer.h"

struct kxGroupBox;
struct kxPkgFormat;
struct kxPushButton;
struct kxVBoxLayout;

// The slides the frame moves with: the arriving page comes in from the left or the right.
inline constexpr kxInt32 kxPkgBasePage_SlideFromLeft = 2;
inline constexpr kxInt32 kxPkgBasePage_SlideFromRight = 3;

#define kxPkgBasePage_METHODS(X, C)                                                              \
  X(C, OVERRIDE, create)                                                                         \
  X(C, OVERRIDE, destroy)                                                                        \
  /* Sets Back and Next again and shows each only when the stack has a page that way. */         \
  X(C, OVERRIDE, initView)                                                                       \
  /* The title and the three button texts in the current language. */                            \
  X(C, OVERRIDE, localeChanged)                                                                  \
  /* Logs the page that has arrived, so the installer's log tells how far the user went. */      \
  X(C, OVERRIDE, viewLoad)                                                                       \
  /* Appends the widget to the page's content (the page's tree owns it); null is ignored. */     \
  X(C, NEW, void, addWidget, kxWidget* widget)                                                   \
  X(C, NEW, void, slotPrev)                                                                      \
  X(C, NEW, void, slotNext)                                                                      \
  /* Asks whether to cancel; Yes ends the installer: status 0, or 1 once the installation has */ \
  /* failed. */                                                                                  \
  X(C, NEW, void, slotCancel)

#define kxPkgBasePage_FIELDS(X, C)         \
  X(C, CHILD, kxVBoxLayout, contentLayout) \
  X(C, CHILD, kxGroupBox, groupBox)        \
  X(C, CHILD, kxPushButton, backButton)    \
  X(C, CHILD, kxPushButton, nextButton)    \
  X(C, CHILD, kxPushButton, cancelButton)
struct kxPkgBasePage : kxViewContainer {
  KX_MEMBERS(kxPkgBasePage, kxViewContainer)
  KX_FIELDS(kxPkgBasePage)
};
KX_CLASS(kxPkgBasePage)

// The package the wizard installs, reached through the single installer; null before the main
// window handed it over. Not owned by the caller.
kxPkgFormat* kxPkgBasePage_package();
// "<product> <major.minor.patch>" pieces of the package: the product name, and the full version
// into out (cleared first). Empty texts without a package.
const char* kxPkgBasePage_productName();
void kxPkgBasePage_fullVersion(kxString* out);
// The translation of a format with one "%s" filled by the product name (the English format when
// the translation asks for other conversions); a temporary string, never null.
kxString* kxPkgBasePage_productText(const char* format);
// The same with the product name and the full version as the two "%s".
kxString* kxPkgBasePage_productVersionText(const char* format);
// A temporary string holding the translation of text; never null.
kxString* kxPkgBasePage_tr(const char* text);
// Logs the question, then asks it in a modal message box of that kind (a warning unless
// kxMessageBoxKind_Critical): the bit of the button that ended it, 0 when it was dismissed.
kxInt32 kxPkgBasePage_ask(kxInt32 kind, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons);
// Sets the group box title.
void kxPkgBasePage_setTitle(kxPkgBasePage* page, kxString* title);
