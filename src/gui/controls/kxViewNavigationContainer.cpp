/*
 * Builds the page in one vertical main layout: a header row (back button, stretch, title, stretch,
 * right button), then a content widget with its own layout, then a bottom tool-bar row. create
 * runs buildHeader before buildBody; both append to mainLayout, so this order sets the rows from
 * top to bottom. The right button and the tool bar start hidden. viewLoad refreshes the title and
 * the back button from the view manager each time the page loads. The navigation methods forward
 * to the manager and do nothing without one.
 */
#include "kxViewNavigationContainer.h"

#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxLabel.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxVBoxLayout.h"
#include "kxViewContainerManager.h"

KX_DEFINE_CLASS(kxViewNavigationContainer)

namespace {

// A fixed-size opaque row whose background is the button face.
kxWidget* row(kxLayout* layout) {
  kxWidget* w = kxClassEngine<kxWidget>::construct(nullptr, true);
  kxWidget_setSizeFlags(w, 1, 1);
  kxWidget_setOpaque(w, true);
  if (kxPalette* base = kxGuiDefaults_getPalette()) {
    kxWidget_setPalette(w, base);  // stores a copy
    kxPalette* own = kxWidget_getPalette(w);
    // Without a default palette, an own palette or a face colour, the row keeps the background it
    // already has.
    if (const kxByteColor* face = own ? kxPalette_getColor(own, kxPaletteRole_ButtonFace) : nullptr) {
      // face points into the same palette that setColor writes, so a copy is passed.
      kxByteColor copy = *face;
      kxPalette_setColor(own, kxPaletteRole_Background, &copy);
    }
  }
  kxWidget_setLayout(w, layout);
  return w;
}

// The image is looked up by name in the page's decorator. Without a decorator or a matching image,
// the button gets no image.
kxToolButton* headerButton(kxWidget* page, kxInt32 type, const char* image) {
  kxToolButton* button = kxToolButton_ctor(nullptr, true);
  kxToolButton_setType(button, type);
  kxBaseDecorator* decorator = kxWidget_getDecorator(page);
  if (kxImage* picture = decorator ? kxBaseDecorator_getImage(decorator, image) : nullptr) {
    kxBaseClass_ref(picture);  // handed over: the button keeps the only hold
    kxBaseButton_setImage(button, picture);
    kxBaseClass_unRef(picture);
  }
  return button;
}

void buildHeader(kxViewNavigationContainer* self) {
  // The header layout is made before row() so that row() can attach it.
  self->headerLayout = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(self->headerLayout, 2);
  self->header = row(self->headerLayout);
  // Without this font the header keeps the font it has.
  if (kxFont* font = kxFontManager_getFont("kestrix", "14", "n")) kxWidget_setFont(self->header, font);
  kxLayout_addWidget(self->mainLayout, self->header);
  // The back button shows image and text. viewLoad sets the text to the previous page's name.
  self->leftButton = headerButton(self, kxToolButtonType_ImageText, "kx_navback");
  KX_CONNECT(self->leftButton, "click", self, goToPreviewView);
  kxLayout_addWidget(self->headerLayout, self->leftButton);
  // One stretch on each side of the title keeps it centred between the two buttons.
  kxBoxLayout_insertStretch(self->headerLayout, -1, -1);
  self->titleLabel = kxLabel_ctor(nullptr, true);
  // A placeholder until viewLoad sets the page's name.
  kxLabel_setText(self->titleLabel, kxString_newString("Title"));
  kxLayout_addWidget(self->headerLayout, self->titleLabel);
  kxBoxLayout_insertStretch(self->headerLayout, -1, -1);
  self->rightButton = headerButton(self, kxToolButtonType_Image, "kx_arrowleft");
  kxLayout_addWidget(self->headerLayout, self->rightButton);
  kxViewNavigationContainer_setRightButtonVisible(self, false);
}

// The content widget sits in a margin-free vertical box in mainLayout. Its containerLayout
// receives everything passed to addContainerWidget and addContainerElement. The tool bar is
// appended after it, so the tool bar sits below the content.
void buildBody(kxViewNavigationContainer* self) {
  kxVBoxLayout* box = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(box, 0);
  kxLayout_addElement(self->mainLayout, box);
  self->containerLayout = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(self->containerLayout, 0);
  self->container = kxClassEngine<kxWidget>::construct(nullptr, true);
  kxWidget_setLayout(self->container, self->containerLayout);
  kxLayout_addWidget(box, self->container);
  self->toolBarLayout = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(self->toolBarLayout, 4);
  kxLayout_setSpacing(self->toolBarLayout, 2);
  self->toolBar = row(self->toolBarLayout);
  kxLayout_addWidget(self->mainLayout, self->toolBar);
  // The row holds just these two stretches at first. addToolBarButton then inserts at index 1
  // (position 2), between them, or at index 0, before the first.
  kxBoxLayout_insertStretch(self->toolBarLayout, -1, -1);
  kxBoxLayout_insertStretch(self->toolBarLayout, -1, -1);
  // Hidden until setToolBarVisible(true).
  kxViewNavigationContainer_setToolBarVisible(self, false);
}

}  // namespace

// The fields are made first. The main layout is set before the builders run because both add to
// it.
bool kxViewNavigationContainer::create(kxViewNavigationContainer* self) {
  if (!kxFields_create(self)) return false;
  self->mainLayout = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(self->mainLayout, 0);
  kxWidget_setLayout(self, self->mainLayout);
  buildHeader(self);
  buildBody(self);
  return true;
}

// The title is set even without a view manager; an unnamed page gets an empty title.
void kxViewNavigationContainer::viewLoad(kxViewNavigationContainer* self) {
  kxViewContainerManager* manager = kxViewContainer_getViewManager(self);
  kxString* name = kxObject_getName(self);
  kxLabel_setText(self->titleLabel, name ? name : kxString_newString(""));
  if (!manager) return;
  // A back button that is already hidden stays hidden on any page; a visible one hides when this
  // page is the manager's root.
  bool back = kxWidget_isVisible(self->leftButton) && manager->root != self;
  kxWidget_setVisible(self->leftButton, back);
  kxViewContainer* previous = kxViewContainerManager_getPreviousView(manager);
  // The button keeps its old text when it is hidden or there is no previous page.
  if (back && previous) {
    kxString* before = kxObject_getName(previous);
    kxBaseButton_setText(self->leftButton, before ? before : kxString_newString(""));
  }
  // The right button and the tool bar get their current visibility applied again, unchanged.
  kxWidget_setVisible(self->rightButton, kxWidget_isVisible(self->rightButton));
  kxWidget_setVisible(self->toolBar, kxWidget_isVisible(self->toolBar));
}

void kxViewNavigationContainer::setStatusBarVisible(kxViewNavigationContainer* self, bool visible) {
  kxWidget_setVisible(self->header, visible);
}

bool kxViewNavigationContainer::getStatusBarVisible(kxViewNavigationContainer* self) {
  return kxWidget_isVisible(self->header);
}

void kxViewNavigationContainer::setToolBarVisible(kxViewNavigationContainer* self, bool visible) {
  kxWidget_setVisible(self->toolBar, visible);
}

bool kxViewNavigationContainer::getToolBarVisible(kxViewNavigationContainer* self) {
  return kxWidget_isVisible(self->toolBar);
}

void kxViewNavigationContainer::goToPreviewView(kxViewNavigationContainer* self) {
  if (kxViewContainerManager* manager = kxViewContainer_getViewManager(self))
    kxViewContainerManager_goToPrevView(manager, 2);
}

void kxViewNavigationContainer::goToNextView(kxViewNavigationContainer* self) {
  if (kxViewContainerManager* manager = kxViewContainer_getViewManager(self))
    kxViewContainerManager_goToNextView(manager, 3);
}

void kxViewNavigationContainer::addContainerWidget(kxViewNavigationContainer* self, kxWidget* widget) {
  // A null widget is ignored, as is a null element below.
  if (widget) kxLayout_addWidget(self->containerLayout, widget);
}

void kxViewNavigationContainer::addContainerElement(kxViewNavigationContainer* self, kxLayoutElement* element) {
  if (element) kxLayout_addElement(self->containerLayout, element);
}

void kxViewNavigationContainer::setLeftButtonVisible(kxViewNavigationContainer* self, bool visible) {
  kxWidget_setVisible(self->leftButton, visible);
}

bool kxViewNavigationContainer::getLeftButtonVisible(kxViewNavigationContainer* self) {
  return kxWidget_isVisible(self->leftButton);
}

void kxViewNavigationContainer::setRightButtonVisible(kxViewNavigationContainer* self, bool visible) {
  kxWidget_setVisible(self->rightButton, visible);
}

bool kxViewNavigationContainer::getRightButtonVisible(kxViewNavigationContainer* self) {
  return kxWidget_isVisible(self->rightButton);
}

kxToolButton* kxViewNavigationContainer::getLeftButton(kxViewNavigationContainer* self) { return self->leftButton; }

kxToolButton* kxViewNavigationContainer::getRightButton(kxViewNavigationContainer* self) { return self->rightButton; }

void kxViewNavigationContainer::addToolBarButton(kxViewNavigationContainer* self, kxWidget* widget, kxInt32 position) {
  // Example: position 2 gives index 1; position 0, 1 or any other value gives index 0.
  if (widget) kxLayout_addWidgetAt(self->toolBarLayout, widget, position == 2 ? 1 : 0);
}
