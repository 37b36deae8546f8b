/*
 * Implements the header strip. Sections live in the owned array; getSectionSize measures each one
 * lazily and caches the result, and setSectionTitle clears that cache. paint walks the visible
 * sections through forVisible, skipping those outside the clip's span. Mouse handling forms a
 * small state machine: a move sets hoverSection from the edge strip under the pointer, and a left
 * press on a hovered edge starts a captured drag that resizes through setSectionSize. A release
 * ends the drag, while a press elsewhere emits the click and may toggle selection. The two sort
 * arrows are fetched once from the decorator into a static pair, which classDestroy releases.
 */
#include "kxHeader.h"

#include <algorithm>
#include <cmath>

#include "kxBaseDecorator.h"
#include "kxByteColor.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxHeaderData.h"
#include "kxHeaderDataArray.h"
#include "kxImage.h"
#include "kxMouseCursor.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxReference.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxHeader)

namespace {

// The order-0 and order-1 arrows, shared by every header; fetched on first need.
kxImage* arrows[2] = {nullptr, nullptr};
const char* const kArrowNames[2] = {"kx_arrowdown", "kx_arrowup"};

bool horizontal(kxHeader* self) { return kxWidget_getOrientation(self) == kxOrientation_Horizontal; }

kxInt32 fontHeight(kxHeader* self) { return kxControls_fontHeight(kxWidget_getFont(self)); }

// The size along the axis at which a resize drag stops.
constexpr kxInt32 kMinimumSection = 20;

// Calls visit(index, section, position) for each visible section with its start along the axis.
template <class F>
void forVisible(kxHeader* self, F&& visit) {
  // Positions start at minus the scroll offset, and only visible sections advance them, so hidden
  // sections take no space; with scrollX 30 and sizes 50 and 60, the starts are -30 and 20. A
  // visitor returning true stops the walk.
  kxInt32 p = -(horizontal(self) ? self->scrollX : self->scrollY);
  kxInt32 n = kxHeader_getNumSection(self);
  for (kxInt32 i = 0; i < n; ++i) {
    kxHeaderData* section = kxHeader_getSectionData(self, i);
    if (!section->visible) continue;
    kxInt32 size = kxHeader_getSectionSize(self, i);
    if (visit(i, section, p, size)) return;
    p += size;
  }
}

kxRect sectionBox(kxHeader* self, kxHeaderData* section, kxInt32 p, kxInt32 size) {
  // Horizontal boxes are font height + 4 thick; vertical boxes are as wide as the extent that
  // getSectionSize measured.
  if (horizontal(self)) return {p, 0, size, fontHeight(self) + 4};
  return {0, p, section->extent, size};
}

// The stretch along the axis, in the current clip entry's pixels, that the clip lets through
// (with a pixel to spare each side for the rounding of the display scale): a header as long as a
// table's content is mostly outside its parent's view, and its sections there draw nothing.
struct kxHeaderShown {
  kxInt32 from, to;
};

kxHeaderShown shownSpan(kxHeader* self, kxPainter* painter) {
  bool across = horizontal(self);
  kxClipRect* clip = kxPainter_getCurClipRect(painter);
  // Without a clip every section counts as shown.
  if (!clip) return {INT32_MIN, INT32_MAX - 1};
  double scale = kxPainter_getPixelScale(painter);
  // The clip rectangle minus its origin, divided by the display scale, gives logical content
  // units; clip x 200, origin 0, width 100 and scale 2 give start 100, length 50, span 99 to 151.
  double start = (across ? clip->rect.x - clip->originX : clip->rect.y - clip->originY) / scale;
  double length = (across ? clip->rect.w : clip->rect.h) / scale;
  return {static_cast<kxInt32>(std::floor(start)) - 1, static_cast<kxInt32>(std::ceil(start + length)) + 1};
}

kxImage* arrowFor(kxHeader* self, kxInt32 order) {
  if (order != 0 && order != 1) return nullptr;
  if (!arrows[order]) {
    kxBaseDecorator* decorator = kxWidget_getDecorator(self);
    arrows[order] = decorator ? kxBaseDecorator_getImage(decorator, kArrowNames[order]) : nullptr;
    // The extra reference keeps the shared image alive until classDestroy. If there is no
    // decorator, nothing is cached and the fetch is tried again on the next paint.
    if (arrows[order]) kxBaseClass_ref(arrows[order]);
  }
  return arrows[order];
}

void paintSection(kxHeader* self, kxPainter* painter, kxHeaderData* section, kxInt32 p, kxInt32 size) {
  kxRect box = sectionBox(self, section, p, size);
  kxInt32 fh = fontHeight(self);
  // The selection band covers the header's full thickness, not just the section box.
  if (self->selectable && section->selected) {
    kxRect band =
        horizontal(self) ? kxRect{p, 0, box.w, kxWidget_getHeight(self)} : kxRect{0, p, kxWidget_getWidth(self), box.h};
    kxPainter_setColor(painter, kxControls_color(self, kxPaletteRole_Selection));
    kxPainter_fillRect(painter, &band);
  }
  // Text is inset 4 pixels and clipped to the section, so a long title does not spill into its
  // neighbour.
  kxRect text = horizontal(self) ? kxRect{p + 4, 0, box.w - 4, box.h} : kxRect{4, p, box.w - 4, box.h};
  kxPainter_pushClipRect(painter, &text);
  kxFont* font = kxWidget_getFont(self);
  kxPainter_setColor(painter, kxControls_color(self, kxPaletteRole_FieldText));
  kxPainter_setFont(painter, font);
  // Vertical centring: with font height 12, a horizontal box is 16 high and the text starts at 8 -
  // 6 = 2.
  if (font) kxPainter_drawText(painter, section->title, 0, box.h / 2 - fh / 2, kxTextAlign_Left);
  // sortSection starts at -1, which matches no section, since setNumSection numbers sections from
  // 0.
  if (section->index == self->sortSection) {
    if (kxImage* arrow = arrowFor(self, self->sortOrder)) {
      kxSize is = kxControls_imageSize(arrow);
      kxInt32 x = kxControls_textWidth(font, section->title) + 4;
      // The arrow sits 4 pixels past the title's width, scaled into 12 by 12 and centred on the
      // box.
      kxPainter_drawImage(painter, arrow, 0, 0, x, box.h / 2 - 6, is.w, is.h, 12, 12);
    }
  }
  kxPainter_popClipRect(painter);
}

void paintSeparator(kxHeader* self, kxPainter* painter, kxInt32 index, kxInt32 p) {
  const kxByteColor* face = kxControls_color(self, kxPaletteRole_ButtonFace);
  if (!face) return;
  // The separator of the hovered edge is lightened more, 100 against 50, marking it as draggable.
  kxByteColor line = kxByteColor_lighter(face, index == self->hoverSection ? 100 : 50);
  kxPainter_setColor(painter, &line);
  if (horizontal(self)) {
    // The line runs to the far end of paint's clip, which is widened by the scroll offset.
    kxPainter_drawLine(painter, p, 1, p, kxWidget_getHeight(self) + self->scrollY - 1);
  } else {
    kxPainter_drawLine(painter, 0, p, kxWidget_getWidth(self) + self->scrollX - 1, p);
  }
}

// The section whose resize strip holds the point, or -1.
kxInt32 edgeAt(kxHeader* self, kxInt32 x, kxInt32 y) {
  kxInt32 found = -1;
  // The strip's thickness across the axis: font height + 4 when horizontal, the preferred width
  // when vertical.
  kxInt32 across = horizontal(self) ? fontHeight(self) + 4 : kxWidget_getPreferredSize(self).w;
  forVisible(self, [&](kxInt32 i, kxHeaderData*, kxInt32 p, kxInt32 size) {
    // A 4-pixel strip starting one pixel before the trailing edge; a section at 0 of size 50 has
    // its strip at 49 to 52. The first hit ends the walk.
    kxRect strip = horizontal(self) ? kxRect{p + size - 1, 0, 4, across} : kxRect{0, p + size - 1, across, 4};
    if (kxRect_pointInRect(&strip, x, y)) found = i;
    return found >= 0;
  });
  return found;
}

// Shows the split cursor while an edge is hovered and the inherited one otherwise.
void showEdgeCursor(kxHeader* self, bool onEdge) {
  // Any set cursor is taken to be the split cursor; the early return avoids making a new system
  // cursor on every move.
  bool shown = kxReference_getPtr(self->mouseCursor) != nullptr;
  if (onEdge == shown) return;
  const char* key =
      horizontal(self) ? "kxMouseCursor::kxMouseCursorShape_SplitH" : "kxMouseCursor::kxMouseCursorShape_SplitV";
  kxWidget_setMouseCursor(self, onEdge ? kxMouseCursor_newSystemCursor(key) : nullptr);
}

void mouseMoved(kxHeader* self, kxMouseEvent* event) {
  kxEvent_consume(event);
  if (self->dragging) {
    // The delta is measured from the previous event, not from the press. A size of 80 dragged by
    // -70 clamps to 20, and the pointer position is still recorded.
    kxInt32 delta = horizontal(self) ? event->x - self->dragX : event->y - self->dragY;
    kxInt32 size = kxHeader_getSectionSize(self, self->hoverSection) + delta;
    kxHeader_setSectionSize(self, std::max(kMinimumSection, size), self->hoverSection);
    self->dragX = event->x;
    self->dragY = event->y;
    return;
  }
  // When not dragging, hover is recomputed on every move; mousePressed and paintSeparator both
  // depend on it.
  self->hoverSection = edgeAt(self, event->x, event->y);
  showEdgeCursor(self, self->hoverSection >= 0);
}

void mousePressed(kxHeader* self, kxMouseEvent* event) {
  // Capture keeps moves and the release coming to the header even outside it, so processMouseEvent
  // can end the drag.
  if (self->hoverSection >= 0) {
    self->dragging = 1;
    self->dragX = event->x;
    self->dragY = event->y;
    kxWidget_captureMouse(self);
    kxEvent_consume(event);
    return;
  }
  kxInt32 clicked = -1;
  forVisible(self, [&](kxInt32 i, kxHeaderData* section, kxInt32 p, kxInt32 size) {
    kxRect box = sectionBox(self, section, p, size);
    if (kxRect_pointInRect(&box, event->x, event->y)) clicked = i;
    return clicked >= 0;
  });
  // A press that hits no section is left unconsumed.
  if (clicked < 0) return;
  // The click is reported even when the header is not selectable.
  kxSigSlot_emit<"sigSectionClicked">(self, clicked);
  kxHeaderData* section = kxHeader_getSectionData(self, clicked);
  if (!self->selectable || !section) return;
  // A plain click clears all selections and then toggles this one, so this section always ends
  // selected; Ctrl toggles it and leaves the others as they are.
  bool keep = (kxInputEvent_getModifiers(event) & kxKeyModifier_Ctrl) != 0;
  if (!keep) kxHeader_clearSelection(self);
  section->selected = !section->selected;
}

}  // namespace

bool kxHeader::create(kxHeader* self) {
  if (!kxFields_create(self)) return false;
  // Starts with no hover, no drag, no selection, no sort section, no scroll and a horizontal
  // orientation.
  self->hoverSection = -1;
  self->dragging = 0;
  self->selectable = 0;
  self->dragX = self->dragY = 0;
  self->sortOrder = 0;
  self->sortSection = -1;
  self->scrollX = self->scrollY = 0;
  kxWidget_setOrientation(self, kxOrientation_Horizontal);
  return true;
}

void kxHeader::paint(kxHeader* self, kxPainter* painter) {
  // The clip is shifted back by the scroll offsets and widened by them, so its far edge stays at
  // the widget's own width.
  kxRect all{-self->scrollX, -self->scrollY, kxWidget_getWidth(self) + self->scrollX,
             kxWidget_getHeight(self) + self->scrollY};
  kxPainter_pushClipRect(painter, &all);
  if (kxBaseDecorator* decorator = kxWidget_getDecorator(self)) {
    kxRect face{0, 0, all.w, all.h};
    kxBaseDecorator_drawButtonPanel(decorator, painter, kxPaletteRole_ButtonFace, &face, kxWidget_getOrientation(self),
                                    false, false);
  }
  // Drawn in content coordinates: the clip already shifts by the scroll offsets.
  kxInt32 shift = horizontal(self) ? self->scrollX : self->scrollY;
  kxHeaderShown shown = shownSpan(self, painter);
  forVisible(self, [&](kxInt32 i, kxHeaderData* section, kxInt32 p, kxInt32 size) {
    // Sections wholly outside the shown span are skipped; returning false keeps the walk going.
    if (p + shift + size < shown.from || p + shift > shown.to) return false;
    paintSection(self, painter, section, p + shift, size);
    paintSeparator(self, painter, i, p + shift + size);
    return false;
  });
  kxPainter_popClipRect(painter);
}

kxSize kxHeader::getPreferredSize(kxHeader* self) {
  kxInt32 n = kxHeader_getNumSection(self);
  if (n <= 0) return {1, 1};
  kxInt32 sum = 0, extent = 0;
  for (kxInt32 i = 0; i < n; ++i) {
    // The extent before the size, so a first measurement counts from the next call on.
    extent = std::max(extent, kxHeader_getSectionData(self, i)->extent);
    sum += kxHeader_getSectionSize(self, i);
  }
  kxFont* font = kxWidget_getFont(self);
  // One pixel taller than a section box (font height + 4); height 1 without a font.
  if (horizontal(self)) return {sum + 1, font ? kxControls_fontHeight(font) + 5 : 1};
  return {extent + 1, sum + 1};
}

// The minimum equals the preferred size, so layouts do not squeeze the header.
kxSize kxHeader::getPreferredMinimumSize(kxHeader* self) { return kxWidget_getPreferredSize(self); }

void kxHeader::processMouseEvent(kxHeader* self, kxMouseEvent* event) {
  // Press and release act only when exactly the left button is reported.
  kxUInt32 buttons = kxMouseEvent_getButtons(event);
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      mouseMoved(self, event);
      break;
    case kxEventType_MouseLeave:
      showEdgeCursor(self, false);
      break;
    case kxEventType_MousePress:
      if (buttons == kxMouseButton_Left) mousePressed(self, event);
      break;
    case kxEventType_MouseRelease:
      if (buttons != kxMouseButton_Left) break;
      // Capture is released only if a drag took it; the drag flag is cleared on every left
      // release.
      if (self->dragging) kxWidget_releaseMouse(self);
      self->dragging = 0;
      kxEvent_consume(event);
      break;
    default:
      break;
  }
  // The base handling runs for every mouse event, consumed or not.
  kxSuper<kxHeader>()->processMouseEvent(self, event);
}

bool kxHeader::setNumSection(kxHeader* self, kxInt32 count) {
  // Renumbers every section so its index equals its position, which is what sortSection is
  // compared with.
  if (count < 0 || !kxArray_resize(self->sections, count)) return false;
  for (kxInt32 i = 0; i < count; ++i) kxHeader_getSectionData(self, i)->index = i;
  return true;
}

kxInt32 kxHeader::getNumSection(kxHeader* self) { return kxContainer_getSize(self->sections); }

void kxHeader::setSectionTitle(kxHeader* self, kxString* title, kxInt32 index) {
  kxHeaderData* section = kxHeader_getSectionData(self, index);
  if (!section) return;
  // The title is copied only when both strings exist; a null title keeps the old one.
  if (title && section->title) kxBaseClass_assign(section->title, title);
  // Clearing both sizes makes the next line measure afresh; setSectionSize then fixes the measured
  // size and emits both signals.
  section->fixedSize = section->cachedSize = -1;
  kxHeader_setSectionSize(self, kxHeader_getSectionSize(self, index), index);
}

kxString* kxHeader::getSectionTitle(kxHeader* self, kxInt32 index) {
  kxHeaderData* section = kxHeader_getSectionData(self, index);
  return section ? section->title : nullptr;
}

void kxHeader::setSectionVisible(kxHeader* self, bool visible, kxInt32 index) {
  // Emits nothing and requests no repaint.
  if (kxHeaderData* section = kxHeader_getSectionData(self, index)) section->visible = visible;
}

bool kxHeader::getSectionVisible(kxHeader* self, kxInt32 index) {
  kxHeaderData* section = kxHeader_getSectionData(self, index);
  return section && section->visible;
}

void kxHeader::setSectionSize(kxHeader* self, kxInt32 size, kxInt32 index) {
  kxHeaderData* section = kxHeader_getSectionData(self, index);
  if (!section) return;
  // Setting both makes getSectionSize return this size without measuring; only the drag path
  // clamps to 20.
  section->fixedSize = section->cachedSize = size;
  kxSigSlot_emit<"sigSectionSizeChanged">(self, index);
  kxSigSlot_emit<"sigSizeChanged">(self);
}

kxInt32 kxHeader::getSectionSize(kxHeader* self, kxInt32 index) {
  kxHeaderData* section = kxHeader_getSectionData(self, index);
  if (!section) return 0;
  // Once either size is set, the cached size is returned as it is.
  if (section->cachedSize != -1 || section->fixedSize != -1) return section->cachedSize;
  kxFont* font = kxWidget_getFont(self);
  kxInt32 size = kMinimumSection;
  if (font) {
    // With font height 12 and a title 50 wide, a horizontal section measures 70 along the axis and
    // gets extent 16; vertical swaps the two. Without a font the size is 20 and the extent stays
    // unchanged.
    kxInt32 text = kxControls_textWidth(font, section->title) + 20;
    kxInt32 line = kxControls_fontHeight(font) + 4;
    size = horizontal(self) ? text : line;
    section->extent = horizontal(self) ? line : text;
    if (size == 0) size = kMinimumSection;
  }
  section->cachedSize = size;
  return size;
}

kxHeaderData* kxHeader::getSectionData(kxHeader* self, kxInt32 index) {
  if (!self->sections || index < 0 || index >= kxContainer_getSize(self->sections)) return nullptr;
  return static_cast<kxHeaderData*>(kxArray_getAt(self->sections, index));
}

void kxHeader::setSectionSortIndicator(kxHeader* self, kxInt32 index, kxInt32 order) {
  // Index and order are stored unchecked; the invalidation makes the arrow repaint.
  self->sortSection = index;
  self->sortOrder = order;
  kxWidget_invalidate(self);
}

kxInt32 kxHeader::getSectionSortIndicator(kxHeader* self) { return self->sortSection; }

kxInt32 kxHeader::getSortOrder(kxHeader* self) { return self->sortOrder; }

// The scroll setters do not repaint; the owner does.
void kxHeader::setScrollX(kxHeader* self, kxInt32 offset) { self->scrollX = offset; }

void kxHeader::setScrollY(kxHeader* self, kxInt32 offset) { self->scrollY = offset; }

kxInt32 kxHeader::getScrollX(kxHeader* self) { return self->scrollX; }

kxInt32 kxHeader::getScrollY(kxHeader* self) { return self->scrollY; }

void kxHeader::setSelectable(kxHeader* self, bool selectable) { self->selectable = selectable; }

bool kxHeader::getSelectable(kxHeader* self) { return self->selectable; }

void kxHeader::clearSelection(kxHeader* self) {
  kxInt32 n = kxHeader_getNumSection(self);
  // Requests no repaint.
  for (kxInt32 i = 0; i < n; ++i) kxHeader_getSectionData(self, i)->selected = 0;
}

void kxHeader::classDestroy(kxClassRecord*) {
  // Releases the references arrowFor took on the shared arrows.
  for (kxImage*& arrow : arrows) {
    kxOOP_releaseField(arrow);
  }
}
