/*
 * A drop-down selector whose rows live in a kxListWidget that the combo box holds a reference to.
 * Opening adds the list as a child of the main window just below the combo box, and closing hides
 * it and removes it again. currentIndex -1 means no current row, and the first row added becomes
 * current. When editable, a hidden-by-default line editor child shows and edits the current text.
 * insertType 1 writes finished edits into the current row, and searchType 1 filters rows as the
 * user types. While open, the combo box follows the GUI manager's "dispatchEvent" to close the
 * list on outside presses or focus changes.
 */
#include "kxComboBox.h"

#include <algorithm>

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxFont.h"
#include "kxGuiLink.h"
#include "kxGuiManager.h"
#include "kxImage.h"
#include "kxKeyEvent.h"
#include "kxKeys.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxPtrList.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxComboBox)

namespace {

constexpr const char* kUserData = "kxComboBoxUserData";
constexpr kxInt32 kArrow = 16;

// Shared by every combo box: measured from the first one asked.
kxSize _preferredsize_ = {0, 0};

// Returns null when there is no list widget.
kxListWidgetElement* item(kxComboBox* self, kxInt32 index) {
  return self->listWidget ? kxListWidget_getElementFromIndex(self->listWidget, index) : nullptr;
}

// Open means the list exists and is visible, which is true only between open and closePopUp.
bool isOpen(kxComboBox* self) { return self->listWidget && kxWidget_isVisible(self->listWidget); }

void showCurrentText(kxComboBox* self) {
  // With no current row the text is null, and the editor keeps what it shows.
  if (kxString* text = kxComboBox_getCurrentText(self)) kxLineEdit_setText(self->lineEdit, text);
}

void showAllItems(kxComboBox* self) {
  // Shows every row again, undoing filterItems.
  for (kxInt32 i = 0; i < kxComboBox_getCount(self); ++i) kxBaseElement_setVisible(item(self, i), true);
}

void followManager(kxComboBox* self) {
  kxGuiManager* manager = kxGuiManager_getInstance();
  // The existence check keeps repeated openings from connecting the slot more than once.
  if (manager && !kxSigSlot_connectionExist(manager, "dispatchEvent", self, kxVT(self)->globalEventDispatch)) {
    KX_CONNECT(manager, "dispatchEvent", self, globalEventDispatch);
  }
}

// The combo box's position in the main window's content coordinates.
kxPoint placeIn(kxComboBox* self, kxWidget* main) {
  kxPoint own = kxWidget_getAbsolutePos(self), origin = kxWidget_getAbsolutePos(main);
  kxRect content = kxWidget_getContentRect(main);
  // Example: combo at absolute (120, 80), main at (20, 10) with content origin (4, 24) gives (96,
  // 46).
  return {own.x - origin.x - content.x, own.y - origin.y - content.y};
}

// Opens the drop-down under the combo box as a child of the main window.
void open(kxComboBox* self, bool focus) {
  kxWidget* main = kxGuiLink_getMainWidget();
  // Without a main window or a list, the drop-down cannot be shown, so nothing happens.
  if (!main || !self->listWidget) return;
  followManager(self);
  // The list becomes a child of the main window; closePopUp removes it again.
  kxTree_addChild(main, self->listWidget);
  kxPoint at = placeIn(self, main);
  kxSize preferred = kxWidget_getPreferredSize(self->listWidget);
  // The list is at least as wide as the combo box: combo width 120 and preferred 90 x 200 give a
  // 120 x 200 rect directly below the combo box.
  kxRect rect{at.x, at.y + kxWidget_getHeight(self), std::max(kxWidget_getWidth(self), preferred.w), preferred.h};
  kxComboBox_adjustListRect(self, &rect);
  kxWidget_setRect(self->listWidget, &rect);
  kxWidget_setVisible(self->listWidget, true);
  // popUp passes true; filterItems passes false so that typing stays in the editor.
  if (focus) kxWidget_requestFocus(self->listWidget);
}

// The drop-down's row under the event's point, or null.
kxListWidgetElement* rowUnder(kxComboBox* self, kxEvent* event) {
  auto* mouse = kxOOP_cast<kxMouseEvent>(event);
  // A non-mouse event yields null.
  return mouse ? kxListWidget_getElementAt(self->listWidget, mouse->x, mouse->y) : nullptr;
}

void filterItems(kxComboBox* self, kxString* typed) {
  // Opens without taking focus from the editor.
  if (!isOpen(self)) open(self, false);
  for (kxInt32 i = 0; i < kxComboBox_getCount(self); ++i) {
    kxListWidgetElement* e = item(self, i);
    // A row stays visible when the find returns a non-negative position for the typed text.
    kxBaseElement_setVisible(e, kxString_find(kxBaseElement_getText(e), typed, 1) >= 0);
  }
  kxListWidget_updateViewPort(self->listWidget);
  // The height follows the preferred height of the remaining visible rows.
  kxWidget_setHeight(self->listWidget, kxWidget_getPreferredSize(self->listWidget).h);
}

void fillRect(kxPainter* painter, const kxByteColor* colour, kxRect r) {
  // A missing palette colour paints nothing.
  if (!colour) return;
  kxPainter_setColor(painter, colour);
  kxPainter_fillRect(painter, &r);
}

void paintCurrentItem(kxComboBox* self, kxPainter* painter, kxFont* font, const kxRect& cr) {
  kxListWidgetElement* e =
      kxComboBox_getCurrentIndex(self) != -1 ? item(self, kxComboBox_getCurrentIndex(self)) : nullptr;
  if (!e) return;
  kxImage* image = kxBaseElement_getImage(e);
  // Without an image the 16 x 20 slot is still used for spacing; an image is scaled to fit 16 x
  // 20.
  kxSize fit{16, 20};
  if (image) fit = kxPainter_getUniformSize(kxImage_getWidth(image), kxImage_getHeight(image), 16, 20);
  // The clip excludes the 16-pixel arrow at the right, so long text cannot run into it.
  kxRect clip{cr.x, cr.y, cr.w - kArrow, cr.h};
  kxPainter_pushClipRect(painter, &clip);
  if (image) {
    kxPainter_drawImage(painter, image, 0, 0, 4, cr.h / 2 - fit.h / 2, kxImage_getWidth(image),
                        kxImage_getHeight(image), fit.w, fit.h);
  }
  if (const kxByteColor* c = kxControls_color(self, kxPaletteRole_ButtonText)) kxPainter_setColor(painter, c);
  // The text starts 8 pixels after the image, which is drawn at x 4, or at x 4 when there is no
  // image.
  kxPainter_drawText(painter, kxBaseElement_getText(e), image ? fit.w + 8 : 4, cr.h / 2 - kxFont_getHeight(font) / 2,
                     0);
  kxPainter_popClipRect(painter);
}

}  // namespace

void kxComboBox_adjustListRect(kxComboBox*, kxRect* rect) {
  kxWidget* main = kxGuiLink_getMainWidget();
  if (!main || !rect) return;
  kxRect m = kxWidget_getContentRect(main);
  // The rect is in content coordinates, so only the content's width and height are used.
  m.x = m.y = 0;
  kxInt32 right = rect->x + rect->w, bottom = rect->y + rect->h;
  if (rect->x < m.x) rect->x = m.x;
  // The right edge uses the x from before the left clamp. Content width 300 with x 250 and w 120
  // gives right 370 and d = -70, so x becomes 180.
  if (kxInt32 d = m.x + m.w - right; d < 0) rect->x += d;
  // The list is shortened, not moved: content height 200 with y 150 and h 100 shrinks h to 50.
  if (kxInt32 d = m.y + m.h - bottom; d < 0) rect->h += d;
}

bool kxComboBox::create(kxComboBox* self) {
  if (!kxFields_create(self)) return false;
  // setListWidget takes a reference, hides the list, connects its signals and sets currentIndex to
  // -1.
  kxComboBox_setListWidget(self, kxListWidget_ctor(nullptr, true));
  kxWidget_setFocusable(self->listWidget, false);
  self->editable = 0;
  self->insertType = self->searchType = 0;
  kxComboBox_setImageSize(self, kxSize{20, 20});
  kxWidget_setSizeFlagH(self, 1);
  self->lineEdit = kxLineEdit_ctor(nullptr, true);
  kxTree_addChild(self, self->lineEdit);
  // The editor stays hidden until setEditable(true).
  kxWidget_setVisible(self->lineEdit, false);
  KX_CONNECT(self->lineEdit, "textChanged", self, slotEditTextChanged);
  KX_CONNECT(self->lineEdit, "endEdit", self, slotEditTextFinished);
  return true;
}

void kxComboBox::destroy(kxComboBox* self) {
  // Closing first takes the list out of the main window before the fields are destroyed.
  kxComboBox_closePopUp(self);
  kxFields_destroy(self);
}

kxSize kxComboBox::getPreferredSize(kxComboBox* self) {
  // The result is cached for every combo box once its width is non-zero. The width comes from a
  // 14-character sample and the height is at least 24. Without a font, 16 x 24 is cached.
  if (_preferredsize_.w == 0) {
    kxFont* font = kxWidget_getFont(self);
    _preferredsize_ = font ? kxSize{kxFont_calcTextWidth(font, kxString_newString("AAAAAAAAAAAAAA")),
                                    std::max(kxFont_getHeight(font), 24)}
                           : kxSize{16, 24};
  }
  return _preferredsize_;
}

kxSize kxComboBox::getPreferredMinimumSize(kxComboBox* self) { return kxWidget_getPreferredSize(self); }

void kxComboBox::paint(kxComboBox* self, kxPainter* painter) {
  kxSuper<kxComboBox>()->paint(self, painter);
  kxFont* font = kxWidget_getFont(self);
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  if (!font || !decorator) return;
  kxRect cr = kxWidget_getContentRect(self);
  // The arrow is drawn lit while hovered or while the list is open.
  bool open = isOpen(self), lit = kxWidget_haveMouseFocus(self) || open;
  if (self->editable) {
    // In editable mode, the editor child shows the text, so only the field background and the
    // right-hand arrow are painted.
    fillRect(painter, kxControls_color(self, kxPaletteRole_FieldBackground), {cr.x, cr.y, cr.w - 12, cr.h});
    kxRect arrow{cr.w - kArrow, cr.y, kArrow, cr.h};
    kxBaseDecorator_drawSpinButton(decorator, painter, kxPaletteRole_ButtonFace, &arrow, 1, lit, open);
    return;
  }
  // In non-editable mode, the whole content is painted as one button with a dividing line at the
  // arrow's left edge.
  kxBaseDecorator_drawSpinButton(decorator, painter, kxPaletteRole_ButtonFace, &cr, 1, lit, open);
  if (const kxByteColor* c = kxControls_color(self, kxPaletteRole_FieldBackground)) {
    kxPainter_setColor(painter, c);
    kxPainter_drawLine(painter, cr.w - kArrow, cr.y, cr.w - kArrow, cr.h);
  }
  paintCurrentItem(self, painter, font, cr);
  // The border is drawn last, over the item.
  kxBaseDecorator_drawBorder(decorator, painter, kxPaletteRole_ButtonFace, &cr, lit);
}

void kxComboBox::processMouseEvent(kxComboBox* self, kxMouseEvent* event) {
  if (kxEvent_getType(event) == kxEventType_MousePress) {
    kxEvent_consume(event);
    kxRect cr = kxWidget_getContentRect(self);
    kxRect arrow{cr.w - 20, cr.y, cr.w - 12, cr.h};
    // A press anywhere toggles a non-editable box; an editable box toggles only when the press
    // falls in the arrow rect. In both cases the press is consumed.
    if (!self->editable || kxRect_pointInRect(&arrow, event->x, event->y)) kxComboBox_popUp(self);
  }
  kxSuper<kxComboBox>()->processMouseEvent(self, event);
}

void kxComboBox::processKeyEvent(kxComboBox* self, kxKeyEvent* event) {
  kxSuper<kxComboBox>()->processKeyEvent(self, event);
}

void kxComboBox::processWidgetEvent(kxComboBox* self, kxEvent* event) {
  // On resize, the editor is kept filling the content minus the 16-pixel arrow; every event then
  // goes on to the normal dispatch.
  if (kxEvent_getType(event) == kxEventType_Size && self->editable) {
    kxRect cr = kxWidget_getContentRect(self);
    kxWidget_setSize(self->lineEdit, kxSize{cr.w - kArrow, cr.h});
  }
  kxWidget_dispatchWidgetEvent(self, event);
}

// The list's "activate" is only swallowed; choosing happens on mouse release.
void kxComboBox::comboListActivated(kxComboBox*, kxEvent* event) { kxEvent_consume(event); }

void kxComboBox::comboListMouseMoved(kxComboBox* self, kxEvent* event) {
  kxEvent_consume(event);
  kxListWidgetElement* e = rowUnder(self, event);
  if (!e) return;
  kxInt32 index = kxListWidget_getIndexFromElement(self->listWidget, e);
  kxListWidget_clearSelection(self->listWidget);
  // Hover highlights exactly one row and emits its index without changing currentIndex.
  kxListWidgetElement_setSelected(e, true);
  kxSigSlot_emit<"elementHighlited">(self, index);
}

void kxComboBox::comboListMouseReleased(kxComboBox* self, kxEvent* event) {
  kxEvent_consume(event);
  kxListWidgetElement* e = rowUnder(self, event);
  if (!e) return;
  kxInt32 index = kxListWidget_getIndexFromElement(self->listWidget, e);
  // The index is stored directly, not through setCurrentIndex, so "currentIndexChanged" fires even
  // when the same row is chosen again, followed by "elementActivated".
  self->currentIndex = index;
  kxSigSlot_emit<"currentIndexChanged">(self, index);
  kxSigSlot_emit<"elementActivated">(self, index);
  if (self->editable) showCurrentText(self);
  kxComboBox_closePopUp(self);
}

void kxComboBox::comboListKeyPressed(kxComboBox* self, kxEvent* event) {
  kxEvent_consume(event);
  auto* key = kxOOP_cast<kxKeyEvent>(event);
  // Every key is consumed; only Escape closes the list.
  if (key && key->key == kxKey_Escape) kxComboBox_closePopUp(self);
}

void kxComboBox::addElement(kxComboBox* self, kxString* text, kxImage* image, void* data) {
  if (!self->listWidget) return;
  kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
  if (text) kxBaseElement_setText(e, text);
  kxBaseElement_setImage(e, image);
  // The pointer is stored only when non-null; getUserData returns null for rows added without
  // data.
  if (data) kxControls_setProperty<kxVoidPtrPropertyType>(e, kUserData, "kxVoidPtr", &data);
  kxListWidget_addElement(self->listWidget, e);
  // The first row added to an empty selection becomes current and emits "currentIndexChanged" with
  // 0.
  if (self->currentIndex == -1) kxComboBox_setCurrentIndex(self, 0);
}

void kxComboBox::setEditable(kxComboBox* self, bool editable) {
  self->editable = editable;
  kxWidget_setVisible(self->lineEdit, editable);
  if (!editable) return;
  kxRect cr = kxWidget_getContentRect(self);
  // The editor is sized as in processWidgetEvent and then shows the current row's text.
  kxWidget_setSize(self->lineEdit, kxSize{cr.w - kArrow, cr.h});
  showCurrentText(self);
}

bool kxComboBox::isEditable(kxComboBox* self) { return self->editable; }

void kxComboBox::popUp(kxComboBox* self) {
  // A second call while open closes the list, so popUp toggles.
  if (isOpen(self)) {
    kxComboBox_closePopUp(self);
    return;
  }
  open(self, true);
}

void kxComboBox::closePopUp(kxComboBox* self) {
  kxListWidget* list = self->listWidget;
  if (!list) return;
  bool wasOpen = kxWidget_isVisible(list);
  kxWidget_setVisible(list, false);
  if (kxTree* holder = kxTree_getParent(list)) kxTree_deleteChild(holder, list);  // our reference keeps it
  // Focus returns to the combo box only when the list was actually shown.
  if (wasOpen) kxWidget_requestFocus(self);
  // Any filter is undone so the next opening shows all rows.
  showAllItems(self);
}

void kxComboBox::globalEventDispatch(kxComboBox* self, kxEvent* event) {
  // Nothing is done while the list is closed or the combo box is hidden.
  if (!event || !isOpen(self) || !kxWidget_isVisible(self)) return;
  auto* source = kxOOP_cast<kxWidget>(kxEvent_getSource(event));
  // Events from the combo box or the list itself never close the list.
  if (!source || source == self || source == self->listWidget) return;
  kxInt32 type = kxEvent_getType(event);
  if (type != kxEventType_MousePress && type != kxEventType_FocusIn && type != kxEventType_FocusOut) return;
  kxWidget* main = kxGuiLink_getMainWidget();
  // Walking up the parents, reaching the list first means the event came from inside the
  // drop-down. Reaching the main window first closes it. A chain that reaches neither leaves the
  // list open.
  for (kxWidget* w = source; w; w = kxWidget_parentWidget(w)) {
    if (w == self->listWidget) return;
    if (w == main) {
      kxComboBox_closePopUp(self);
      return;
    }
  }
}

kxInt32 kxComboBox::getCurrentIndex(kxComboBox* self) { return self->currentIndex; }

void kxComboBox::setCurrentIndex(kxComboBox* self, kxInt32 index) {
  // Setting the same index again emits nothing.
  if (index == self->currentIndex) return;
  self->currentIndex = index;
  if (self->editable) showCurrentText(self);
  kxSigSlot_emit<"currentIndexChanged">(self, index);
}

void kxComboBox::setListWidget(kxComboBox* self, kxListWidget* list) {
  // A null list or the one already held is ignored.
  if (!list || list == self->listWidget) return;
  if (self->listWidget) {
    kxComboBox_closePopUp(self);
    // The old list is closed and its reference released before the new one is taken.
    kxOOP_release(self->listWidget);
  }
  self->listWidget = list;
  kxBaseClass_ref(list);
  kxWidget_setVisible(list, false);
  kxWidget_setFocusable(self, true);
  KX_CONNECT(list, "mouseMoved", self, comboListMouseMoved);
  KX_CONNECT(list, "activate", self, comboListActivated);
  KX_CONNECT(list, "mouseReleased", self, comboListMouseReleased);
  KX_CONNECT(list, "keyPress", self, comboListKeyPressed);
  // The index is reset without a signal, because the new list's rows are unrelated to the old
  // ones.
  self->currentIndex = -1;
}

void kxComboBox::setImageSize(kxComboBox* self, kxSize size) { self->imageSize = size; }

kxSize kxComboBox::getImageSize(kxComboBox* self) { return self->imageSize; }

void kxComboBox::clear(kxComboBox* self) {
  if (self->listWidget) kxListWidget_clear(self->listWidget);
  // After clearing, the index goes to -1, and "currentIndexChanged" is emitted only if it was not
  // already -1.
  kxComboBox_setCurrentIndex(self, -1);
}

kxInt32 kxComboBox::getCount(kxComboBox* self) {
  return self->listWidget ? kxListWidget_getCount(self->listWidget) : 0;
}

kxString* kxComboBox::getCurrentText(kxComboBox* self) {
  kxListWidgetElement* e = item(self, self->currentIndex);
  return e ? kxBaseElement_getText(e) : nullptr;
}

void* kxComboBox::getUserData(kxComboBox* self, kxInt32 index) {
  kxListWidgetElement* e = item(self, index);
  void* data = nullptr;
  // Null is returned for a missing row or a row without the property.
  if (!e || !kxObject_getProperty(e, kUserData, "kxVoidPtr", &data)) return nullptr;
  return data;
}

void kxComboBox::slotEditTextChanged(kxComboBox* self) {
  kxString* typed = kxLineEdit_getText(self->lineEdit);
  kxSigSlot_emit<"sigTextChanged">(self, typed);
  // "sigTextChanged" is emitted for every edit; filtering happens only with searchType 1.
  if (self->searchType == 1) filterItems(self, typed);
}

void kxComboBox::slotEditTextFinished(kxComboBox* self) {
  // insertType 1 renames the current row with the edited text. insertType 0 on an editable box
  // restores the row's text and drops the edit. Other values change nothing, and
  // "sigTextEditFinished" is always emitted.
  if (self->insertType == 1) {
    if (kxListWidgetElement* e = item(self, kxComboBox_getCurrentIndex(self))) {
      kxBaseElement_setText(e, kxLineEdit_getText(self->lineEdit));
    }
  } else if (self->insertType == 0 && self->editable) {
    showCurrentText(self);
  }
  kxSigSlot_emit<"sigTextEditFinished">(self);
}

// Plain store; it is read when an edit finishes.
void kxComboBox::setInsertType(kxComboBox* self, kxInt32 type) { self->insertType = type; }

kxInt32 kxComboBox::getInsertType(kxComboBox* self) { return self->insertType; }

// Plain store; it is read on each text change.
void kxComboBox::setSearchType(kxComboBox* self, kxInt32 type) { self->searchType = type; }

kxInt32 kxComboBox::getSearchType(kxComboBox* self) { return self->searchType; }
