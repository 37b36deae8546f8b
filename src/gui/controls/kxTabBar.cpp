/*
 * Keeps an owned list of tab items and arranges their rects, one line or rows of equal width,
 * whenever a size event arrives. Painting, hit testing and tooltips all read those rects by index.
 * Adding and removing tabs only invalidate the bar, so a tab added after the last size event stays
 * at its natural size at 0, 0 until the next one. currentTab and hoverTab are indices into the
 * list, and hoverTab is -1 for none.
 */
#include "kxTabBar.h"

#include <algorithm>
#include <vector>

#include "kxByteColor.h"
#include "kxControls.h"
#include "kxEvent.h"
#include "kxImage.h"
#include "kxMouseEvent.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxTabBarItem.h"
#include "kxTabBarItemList.h"

KX_DEFINE_CLASS(kxTabBar)

namespace {

constexpr kxInt32 kTabImage = 20;

// A missing list or an index out of range gives null, so callers can pass hoverTab -1 directly.
kxTabBarItem* tabAt(kxTabBar* self, kxInt32 index) {
  if (!self->items || index < 0 || index >= self->items->count) return nullptr;
  return static_cast<kxTabBarItem*>(kxList_getAt(self->items, index));
}

std::vector<kxTabBarItem*> tabs(kxTabBar* self) {
  std::vector<kxTabBarItem*> all;
  for (kxInt32 i = 0; i < kxTabBar_count(self); ++i) all.push_back(tabAt(self, i));
  return all;
}

kxInt32 hitTab(kxTabBar* self, kxInt32 x, kxInt32 y) {
  for (kxInt32 i = 0; i < kxTabBar_count(self); ++i) {
    // The first tab whose rect contains the point wins, and -1 means no tab.
    if (kxRect_pointInRect(&tabAt(self, i)->rect, x, y)) return i;
  }
  return -1;
}

// The fit is strict. Widths 56 and 56 in a 112-wide bar reach 112 and do not fit.
bool fitsInOneLine(const std::vector<kxTabBarItem*>& all, kxInt32 width) {
  kxInt64 sum = 0;
  for (kxTabBarItem* t : all) {
    sum += t->rect.w;
    if (sum >= width) return false;
  }
  return true;
}

void layOutLine(const std::vector<kxTabBarItem*>& all) {
  kxInt32 x = 0, tallest = 0;
  for (kxTabBarItem* t : all) {
    t->rect.x = x;
    t->rect.y = 0;
    x += t->rect.w;
    tallest = std::max(tallest, t->rect.h);
  }
  // Every tab in the line takes the tallest tab's height.
  for (kxTabBarItem* t : all) t->rect.h = tallest;
}

// Rows of equal-width tabs: as many per row as fit strictly inside the width, at least one; the
// last tab of a row ends at the bar's right edge.
void layOutRows(const std::vector<kxTabBarItem*>& all, kxInt32 width) {
  kxInt32 maxW = 0, maxH = 0;
  for (kxTabBarItem* t : all) {
    maxW = std::max(maxW, t->rect.w);
    maxH = std::max(maxH, t->rect.h);
  }
  std::vector<std::vector<kxTabBarItem*>> rows(1);
  kxInt64 running = 0;
  for (kxTabBarItem* t : all) {
    running += maxW;
    // A new row starts only when the current one holds a tab, so a tab wider than the bar still
    // gets a row.
    if (running >= width && !rows.back().empty()) {
      rows.emplace_back();
      running = maxW;
    }
    rows.back().push_back(t);
  }
  kxInt32 y = 0;
  for (auto& row : rows) {
    // Example: maxW 60 and width 200 give three tabs per row. The step is 66, and the last tab
    // takes 200 - 132 = 68 so that it ends at the right edge.
    kxInt32 n = kxInt32(row.size()), step = width / n;
    for (kxInt32 j = 0; j < n; ++j) row[j]->rect = kxRect{j * step, y, j == n - 1 ? width - j * step : step, maxH};
    y += maxH;
  }
}

void paintTab(kxTabBar* self, kxPainter* painter, kxInt32 i, kxTabBarItem* t, kxFont* font) {
  const kxByteColor* background = kxControls_color(self, kxPaletteRole_Background);
  const kxByteColor* selection = kxControls_color(self, kxPaletteRole_Selection);
  if (!background || !selection) return;
  bool current = i == self->currentTab;
  kxByteColor lit = kxByteColor_lighter(background, 40);
  // The current tab takes the selection color, the hovered tab a lighter background, and the
  // others the plain background.
  kxPainter_setColor(painter, current ? selection : i == self->hoverTab ? &lit : background);
  kxPainter_fillRect(painter, &t->rect);
  kxInt32 x = t->rect.x, y = t->rect.y, w = t->rect.w, h = t->rect.h;
  kxInt32 tw = t->text ? kxControls_textWidth(font, t->text) : 0;
  kxInt32 textX = x + w / 2 - tw / 2;
  if (t->image) {
    // With an image, the block of image plus text (tw + 36) is centered. With w 100 and tw 40, x0
    // is 12, the 20-pixel image starts at 20, and the text starts at 40.
    kxInt32 x0 = w / 2 - (tw + 36) / 2;
    kxSize is = kxControls_imageSize(t->image);
    kxPainter_drawImage(painter, t->image, 0, 0, x + x0 + 8, y + h / 2 - kTabImage / 2, is.w, is.h, kTabImage,
                        kTabImage);
    textX = x + x0 + 28;
  }
  if (t->text && font) {
    kxPainter_setFont(painter, font);
    const kxByteColor* ink = kxControls_color(self, current ? kxPaletteRole_SelectionText : kxPaletteRole_Foreground);
    if (ink) kxPainter_setColor(painter, ink);
    kxPainter_drawText(painter, t->text, textX, y + h / 2 - kxControls_fontHeight(font) / 2, kxTextAlign_Left);
  }
  kxPainter_setColor(painter, &lit);
  // The current tab gets top, left and right lines but no bottom edge. Other tabs get a full
  // outline.
  if (current) {
    kxPainter_drawLine(painter, x, y, x + w - 1, y);
    kxPainter_drawLine(painter, x, y, x, y + h - 1);
    kxPainter_drawLine(painter, x + w - 1, y, x + w - 1, y + h - 1);
  } else {
    kxRect outline{x, y, w - 1, h - 1};
    kxPainter_drawRect(painter, &outline);
  }
}

}  // namespace

kxInt32 kxTabBar_count(kxTabBar* bar) { return bar && bar->items ? bar->items->count : 0; }

kxRect kxTabBar_tabRect(kxTabBar* bar, kxInt32 index) {
  kxTabBarItem* t = bar ? tabAt(bar, index) : nullptr;
  return t ? t->rect : kxRect{0, 0, 0, 0};
}

void kxTabBar_layoutTabs(kxTabBar* bar) {
  std::vector<kxTabBarItem*> all = tabs(bar);
  kxInt32 width = bar->rect.w;
  // The one-line test reads the rects as they stand, before each tab is given its natural size
  // again. Any layout type other than 1 always uses one line.
  bool line = fitsInOneLine(all, width) || bar->layoutType != 1;
  kxFont* font = kxWidget_getFont(bar);
  for (kxTabBarItem* t : all) {
    kxSize natural = kxTabBarItem_naturalSize(t, font);
    t->rect.w = natural.w;
    t->rect.h = natural.h;
  }
  if (line) {
    layOutLine(all);
  } else {
    layOutRows(all, width);
  }
}

bool kxTabBar::create(kxTabBar* self) {
  if (!kxFields_create(self)) return false;
  // Layout type 1 allows rows when the tabs do not fit.
  self->currentTab = 0;
  self->hoverTab = -1;
  self->layoutType = 1;
  kxWidget_setSizeFlagH(self, 1);
  return true;
}

kxSize kxTabBar::getPreferredSize(kxTabBar* self) {
  kxSize size{0, 0};
  for (kxTabBarItem* t : tabs(self)) {
    size.w = std::max(size.w, t->rect.x + t->rect.w);
    size.h = std::max(size.h, t->rect.y + t->rect.h);
  }
  return size;
}

// The minimum equals the preferred size, the extent of the current layout.
kxSize kxTabBar::getPreferredMinimumSize(kxTabBar* self) { return kxWidget_getPreferredSize(self); }

kxString* kxTabBar::getToolTip(kxTabBar* self) {
  kxTabBarItem* t = tabAt(self, self->hoverTab);
  return t ? t->toolTip : nullptr;
}

void kxTabBar::paint(kxTabBar* self, kxPainter* painter) {
  kxSuper<kxTabBar>()->paint(self, painter);
  kxFont* font = kxWidget_getFont(self);
  for (kxInt32 i = 0; i < kxTabBar_count(self); ++i) paintTab(self, painter, i, tabAt(self, i), font);
}

void kxTabBar::processMouseEvent(kxTabBar* self, kxMouseEvent* event) {
  kxInt32 hit = hitTab(self, event->x, event->y);
  switch (kxEvent_getType(event)) {
    case kxEventType_MouseMove:
      // The tooltip timer restarts only when the pointer moves onto a different tab.
      if (hit != -1 && hit != self->hoverTab) kxWidget_rescheduleTooltip(self);
      self->hoverTab = hit;
      kxEvent_consume(event);
      break;
    case kxEventType_MouseEnter:
      kxEvent_consume(event);
      self->hoverTab = hit;
      break;
    case kxEventType_MouseLeave:
      kxEvent_consume(event);
      self->hoverTab = -1;
      break;
    case kxEventType_MousePress:
      kxEvent_consume(event);
      if (hit != -1) kxTabBar_setCurrentTab(self, hit);
      break;
    default:
      break;
  }
  kxSuper<kxTabBar>()->processMouseEvent(self, event);
}

void kxTabBar::processWidgetEvent(kxTabBar* self, kxEvent* event) {
  // Tabs are laid out before the base class sees the size event.
  if (kxEvent_getType(event) == kxEventType_Size) kxTabBar_layoutTabs(self);
  kxSuper<kxTabBar>()->processWidgetEvent(self, event);
}

kxInt32 kxTabBar::addTab(kxTabBar* self, kxString* text, kxImage* image, kxString* toolTip) {
  kxTabBarItem* item = kxTabBarItem_ctor(nullptr, true);
  if (!item) return -1;
  kxTabBarItem_kxtabbaritem_init(item, kxWidget_getFont(self), text, image, toolTip);
  // The item is initialized with the bar's font, so its natural size matches what layoutTabs will
  // compute.
  kxList_pushBack(self->items, item);
  // The reference from the constructor is released once the item is in the list.
  kxOOP_release(item);
  kxWidget_invalidate(self);
  return kxTabBar_count(self) - 1;
}

void kxTabBar::removeTab(kxTabBar* self, kxInt32 index) {
  kxTabBarItem* t = tabAt(self, index);
  kxListItem* element = t ? kxList_find(self->items, t) : nullptr;
  if (!element) return;
  kxInt32 current = self->currentTab;
  // Example with five tabs and current 2: removing 1 gives 1, the same tab. Removing 2 gives 1,
  // the tab before it. Removing 3 keeps 2. Removing tab 0 while it is current keeps 0.
  if (index < current || (index == current && index > 0)) --current;
  kxList_removeItem(self->items, element);
  kxWidget_invalidate(self);
  if (kxTabBar_count(self) > 0) {
    kxTabBar_setCurrentTab(self, std::min(current, kxTabBar_count(self) - 1));
  } else {
    // An empty bar resets the current index without emitting the signal.
    self->currentTab = 0;
  }
}

void kxTabBar::setCurrentTab(kxTabBar* self, kxInt32 index) {
  if (!tabAt(self, index)) return;
  self->currentTab = index;
  kxSigSlot_emit<"currentTabChanged">(self, index);
}

void kxTabBar::setLayoutType(kxTabBar* self, kxInt32 type) {
  // Only repaints. The new type applies at the next layoutTabs.
  self->layoutType = type;
  kxWidget_invalidate(self);
}

kxInt32 kxTabBar::getLayoutType(kxTabBar* self) { return self->layoutType; }
