/*
 * Keeps a tab bar and a page list in step. The bar is the first element of a box layout, and the
 * current page, when there is one, is the second. Every change of tab, whether it comes from the
 * bar's signal or from a direct call, passes through setCurrentTab, which takes the old page out
 * through hideShownPage before it adds the new one. Each page carries one extra reference from
 * addTab, so a page taken out of the layout lives until removeTab or destroy releases it.
 * currentTab is -1 exactly when no page is in the layout.
 */
#include "kxTabWidget.h"

#include "kxBoxLayout.h"
#include "kxLayoutElement.h"
#include "kxPtrList.h"
#include "kxTabBar.h"

KX_DEFINE_CLASS(kxTabWidget)

namespace {

// Takes the shown page out of the layout and the tree and hides it; the list keeps it.
void hideShownPage(kxTabWidget* self) {
  // With no page shown, nothing sits at layout index 1, so there is nothing to remove.
  if (self->currentTab == -1) return;
  // Index 1 is the shown page, because create puts the bar at index 0.
  kxOOP_release(kxLayout_removeElementAt(self->tabLayout, 1));
  if (kxWidget* page = kxTabWidget_getWidget(self, self->currentTab)) {
    // Detaching the page keeps the current page as the only page among the widget's children.
    kxTree_setParent(page, nullptr);
    kxWidget_setVisible(page, false);
  }
  self->currentTab = -1;
}

}  // namespace

bool kxTabWidget::create(kxTabWidget* self) {
  if (!kxFields_create(self)) return false;
  self->tabLayout = kxBoxLayout_ctor(nullptr, true);
  kxBoxLayout_setOrientation(self->tabLayout, 1);
  kxWidget_setLayout(self, self->tabLayout);
  self->tabBar = kxTabBar_ctor(nullptr, true);
  kxLayout_addWidget(self->tabLayout, self->tabBar);
  // Starts with no page shown, so the first selection has nothing to hide.
  self->currentTab = -1;
  // Every index change on the bar is routed to setCurrentTab, which shows the matching page.
  KX_CONNECT(self->tabBar, "currentTabChanged", self, setCurrentTab);
  return true;
}

void kxTabWidget::destroy(kxTabWidget* self) {
  // The shown page leaves the layout first, so the loop below only has to drop the list's own hold
  // on each page.
  hideShownPage(self);
  while (self->pages && self->pages->count > 0) {
    auto* page = static_cast<kxWidget*>(kxList_getFront(self->pages));
    kxList_popFront(self->pages);
    kxTree_setParent(page, nullptr);
    kxOOP_release(page);
  }
  kxFields_destroy(self);
}

kxInt32 kxTabWidget::addTab(kxTabWidget* self, kxWidget* page, kxString* text, kxImage* image, kxString* toolTip) {
  if (!page) return -1;
  kxInt32 index = kxTabBar_addTab(self->tabBar, text, image, toolTip);
  kxBaseClass_ref(page);  // the list's hold: a page taken out of the layout stays alive
  kxList_pushBack(self->pages, page);
  kxWidget_setVisible(page, false);
  // Only the first page selects tab 0, through the bar's signal into setCurrentTab; later pages
  // stay hidden.
  if (self->currentTab == -1) kxTabBar_setCurrentTab(self->tabBar, 0);
  return index;
}

void kxTabWidget::removeTab(kxTabWidget* self, kxInt32 index) {
  kxWidget* page = kxTabWidget_getWidget(self, index);
  if (!page) return;
  // The shown index is saved because hideShownPage resets currentTab. For example, with tab 3
  // shown, removing tab 1 leaves that page at index 2.
  kxInt32 shown = self->currentTab;
  // The shown page must leave the layout before the list drops its hold on it.
  if (index == shown) hideShownPage(self);
  kxList_removeAt(self->pages, index);
  kxTree_setParent(page, nullptr);
  kxOOP_release(page);
  if (shown > index) self->currentTab = shown - 1;  // the same page, one place earlier
  kxTabBar_removeTab(self->tabBar, index);          // reports the current tab, which shows its page
}

void kxTabWidget::setCurrentTab(kxTabWidget* self, kxInt32 index) {
  kxWidget* page = kxTabWidget_getWidget(self, index);
  if (!page) return;
  hideShownPage(self);
  self->currentTab = index;
  kxWidget_setVisible(page, true);
  kxLayout_addWidget(self->tabLayout, page);
  kxWidget_invalidate(self);
  // The bar moves to the same index with its signal blocked, so it does not call back into this
  // slot. The earlier blocked state is restored, not cleared.
  bool blocked = kxSigSlot_setSignalBlocked(self->tabBar, "currentTabChanged", true);
  kxTabBar_setCurrentTab(self->tabBar, index);
  kxSigSlot_setSignalBlocked(self->tabBar, "currentTabChanged", blocked);
  // The widget emits only after the bar is in step, whether the change came from the bar or from a
  // direct call.
  kxSigSlot_emit<"currentTabChanged">(self, index);
}

kxWidget* kxTabWidget::getWidget(kxTabWidget* self, kxInt32 index) {
  // A missing list or an index outside 0..count-1 gives null, which the callers use to reject bad
  // indexes.
  if (!self->pages || index < 0 || index >= self->pages->count) return nullptr;
  return static_cast<kxWidget*>(kxList_getAt(self->pages, index));
}

kxWidget* kxTabWidget::getCurrentWidget(kxTabWidget* self) {
  return self->currentTab == -1 ? nullptr : kxTabWidget_getWidget(self, self->currentTab);
}

kxInt32 kxTabWidget::getCount(kxTabWidget* self) { return self->pages ? self->pages->count : 0; }
