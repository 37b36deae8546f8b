/*
 * Runs a stack of pages in which one is current and switches animate frame by frame. Navigation
 * picks a target, fixes the transition kind and whether the leaving page is deleted, and calls
 * beginViewAnim. beginViewAnim shows both pages and puts the entering one at its start point.
 * pulse then calls viewAnim once per frame, moving or fading both pages by an amount that grows by
 * step each frame. endViewAnim hides the leaving page, may delete it, and runs the current page's
 * viewLoad. The fields animating, leaving, entering, offset and transitionKind are shared by these
 * steps. Navigation does nothing while animating is set.
 */
#include "kxViewContainerManager.h"

#include "kxEvent.h"
#include "kxViewContainer.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxViewContainerManager)

namespace {

// Kinds 0 and above 5 move nothing and finish on the first frame.
enum { kFade = 1, kFromLeft, kFromRight, kFromTop, kFromBottom };

kxViewContainer* asPage(kxTree* node) {
  // Null for null input or for any object that is not a kxViewContainer.
  return node && kxOOP_objectIsClassOf(node, "kxViewContainer") ? static_cast<kxViewContainer*>(node) : nullptr;
}

// A page removed (or re-parented) behind the stack's back must not be touched again; only its
// address is compared here.
bool holds(kxViewContainerManager* self, kxViewContainer* page) {
  for (kxInt32 i = 0, n = kxTree_getChildCount(self); i < n; ++i)
    if (kxTree_getChildAt(self, i) == page) return page != nullptr;
  return false;
}

void fitToStack(kxViewContainerManager* self, kxViewContainer* page) {
  kxWidget_setSize(page, kxWidget_getSize(self));
  kxWidget_refit(page);
}

void adoptPage(kxViewContainerManager* self, kxViewContainer* page) {
  kxTree_addChild(self, page);
  kxViewContainer_setViewManager(page, self);
  fitToStack(self, page);
  // A new page stays hidden unless it is already the current one.
  if (page != self->current) kxWidget_setVisible(page, false);
}

kxPoint startOf(kxInt32 kind, kxSize size) {
  switch (kind) {
    case kFromLeft:
      // The entering page starts one full width or height away, on the side it comes from. For
      // example, from the left at width 400 it starts at x = -400.
      return {-size.w, 0};
    case kFromRight:
      return {size.w, 0};
    case kFromTop:
      return {0, -size.h};
    case kFromBottom:
      return {0, size.h};
    default:
      return {0, 0};
  }
}

// One frame of a fade; true when it has reached full opacity.
bool fadeStep(kxViewContainer* leaving, kxViewContainer* entering, kxInt32 advance) {
  // Opacity builds up frame by frame from the 0 that beginViewAnim set. With step 3 it goes 0, 3,
  // 9, 18, ...
  kxInt32 t = kxWidget_getOpacity(entering) + advance;
  // Finishes only once the sum passes 255; it is then clamped to 255.
  bool done = t > 255;
  if (done) t = 255;
  kxWidget_setOpacity(entering, t);
  // The two opacities always add up to 255.
  if (leaving) kxWidget_setOpacity(leaving, 255 - t);
  return done;
}

// One frame of a slide; true when the entering page has reached (0, 0).
bool slideStep(kxViewContainer* leaving, kxViewContainer* entering, kxInt32 kind, kxInt32 advance, kxSize size) {
  bool vertical = kind == kFromTop || kind == kFromBottom;
  bool growing = kind == kFromLeft || kind == kFromTop;
  kxPoint pos = kxWidget_getPos(entering);
  // Moves toward 0: upward from a left or top start, downward from a right or bottom start.
  kxInt32 v = (vertical ? pos.y : pos.x) + (growing ? advance : -advance);
  bool done = growing ? v >= 0 : v <= 0;
  if (done) v = 0;
  kxInt32 extent = vertical ? size.h : size.w;
  // The leaving page stays one extent away on the far side, so both pages move together without a
  // gap. For example, from the right at width 400 with the entering page at x=300, the leaving
  // page sits at -100.
  kxInt32 other = growing ? v + extent : v - extent;
  kxWidget_setPos(entering, vertical ? kxPoint{0, v} : kxPoint{v, 0});
  if (leaving) kxWidget_setPos(leaving, vertical ? kxPoint{0, other} : kxPoint{other, 0});
  return done;
}

void navigate(kxViewContainerManager* self, kxViewContainer* target, kxViewContainer* announced, kxInt32 kind,
              bool back, kxInt32 index) {
  fitToStack(self, target);
  self->transitionKind = kind;
  // Pages are deleted on arrival only when going back in path mode 1.
  self->destroyLeaving = back && self->pathMode == 1;
  self->index = index;
  // Announced before the transition starts. The announced page can differ from the target.
  kxSigSlot_emit<"sigCurrentViewChanged">(self, announced, index);
  kxViewContainerManager_beginViewAnim(self, self->current, target, kxOS_getTime());
}

// Navigation needs a current page and no running transition.
bool idleOn(kxViewContainerManager* self) { return self->current && !self->animating; }

}  // namespace

bool kxViewContainerManager::create(kxViewContainerManager* self) {
  if (!kxFields_create(self)) return false;
  self->rootSizing = 1;
  self->destroyLeaving = 0;
  self->transitionKind = 0;
  self->animating = 0;
  // offset grows by step each frame, so successive frames advance by 0, 3, 6, ... units.
  self->step = 3.0;
  self->offset = 0.0;
  self->index = 0;
  self->pathMode = 0;
  return true;
}

void kxViewContainerManager::pulse(kxViewContainerManager* self) {
  // The root is resized to the stack every frame, shown or not, but only while it is still a
  // child.
  if (self->root && holds(self, self->root)) fitToStack(self, self->root);
  kxSuper<kxViewContainerManager>()->pulse(self);
  if (!self->animating) return;
  // The time argument is ignored by viewAnim; progress counts frames.
  kxViewContainerManager_viewAnim(self, self->leaving, self->entering, kxOS_getTime());
  // The next step wants a frame of its own: a repaint asked for here would be taken by this
  // frame's paint, and an idle window would then sleep in the middle of the slide.
  if (self->animating) kxOS_wakeMainLoop();
}

bool kxViewContainerManager::wantsEveryFrame(kxViewContainerManager*) { return false; }

void kxViewContainerManager::processWidgetEvent(kxViewContainerManager* self, kxEvent* event) {
  // Only the current page follows size events; other pages are fitted when they are added or
  // navigated to.
  if (kxEvent_getType(event) == kxEventType_Size && self->current)
    kxWidget_setSize(self->current, kxWidget_getSize(self));
  kxSuper<kxViewContainerManager>()->processWidgetEvent(self, event);
}

kxSize kxViewContainerManager::getPreferredSize(kxViewContainerManager*) { return {65535, 65535}; }

void kxViewContainerManager::addView(kxViewContainerManager* self, kxBaseClass* page) {
  // Anything that is not a page is dropped silently.
  if (kxViewContainer* p = asPage(static_cast<kxTree*>(page))) adoptPage(self, p);
}

void kxViewContainerManager::pushView(kxViewContainerManager* self, kxBaseClass* page, kxInt32 kind) {
  kxViewContainer* p = asPage(static_cast<kxTree*>(page));
  if (!p) return;
  adoptPage(self, p);
  // A running transition keeps its own kind and flag.
  if (self->animating) return;
  // pushView never deletes the leaving page.
  self->transitionKind = kind;
  self->destroyLeaving = 0;
  kxViewContainerManager_beginViewAnim(self, self->current, p, kxOS_getTime());
}

void kxViewContainerManager::beginViewAnim(kxViewContainerManager* self, kxViewContainer* leaving,
                                           kxViewContainer* entering, kxInt64) {
  // A second begin during a transition, or a null target, is ignored.
  if (self->animating || !entering) return;
  // current switches at once, before any frame runs.
  self->current = entering;
  self->leaving = leaving;
  self->entering = entering;
  if (leaving) kxWidget_setVisible(leaving, true);
  kxWidget_setVisible(entering, true);
  self->animating = 1;
  // The start point comes from the stack's own size.
  kxWidget_setPos(entering, startOf(self->transitionKind, kxWidget_getSize(self)));
  if (self->transitionKind == kFade) kxWidget_setOpacity(entering, 0);
  kxViewContainer_initView(entering);
  kxSigSlot_emit<"viewInitialized">(entering, entering);
}

void kxViewContainerManager::viewAnim(kxViewContainerManager* self, kxViewContainer* leaving, kxViewContainer* entering,
                                      kxInt64) {
  if (!self->animating) return;
  if (!holds(self, entering)) {
    // The entering page left the stack: the transition stops where it is.
    self->animating = 0;
    self->current = self->entering = self->leaving = nullptr;
    self->offset = 0.0;
    return;
  }
  // A leaving page that is gone from the stack is forgotten, and the entering page animates alone.
  if (!holds(self, leaving)) leaving = self->leaving = nullptr;
  // The offset is truncated: 0, 3, 6, ... with step 3.
  kxInt32 advance = static_cast<kxInt32>(self->offset);
  kxInt32 kind = self->transitionKind;
  // Kinds that neither fade nor slide stay done and end on this frame.
  bool done = true;
  if (kind == kFade)
    done = fadeStep(leaving, entering, advance);
  else if (kind >= kFromLeft && kind <= kFromBottom)
    done = slideStep(leaving, entering, kind, advance, kxWidget_getSize(self));
  self->offset += self->step;
  if (done) kxViewContainerManager_endViewAnim(self, leaving, entering);
}

void kxViewContainerManager::endViewAnim(kxViewContainerManager* self, kxViewContainer* leaving,
                                         kxViewContainer* entering) {
  if (!self->animating) return;
  // Puts the entering page at the origin for every kind, including a fade whose start point was
  // already 0,0.
  kxWidget_setPos(entering, kxPoint{0, 0});
  self->animating = 0;
  bool removed = false;
  if (leaving && leaving != entering) {
    kxWidget_setVisible(leaving, false);
    // A faded-out page gets its opacity back so that a later slide shows it.
    kxWidget_setOpacity(leaving, 255);
    // The root is never deleted here.
    if (leaving != self->root && self->destroyLeaving) {
      // A reference taken before deleteChild keeps the object valid until the release below.
      kxBaseClass_ref(leaving);
      kxTree_deleteChild(self, leaving);
      removed = true;
    }
  }
  kxViewContainer* current = self->current;
  // If the current page left the stack, no load hook runs.
  if (current && holds(self, current)) {
    kxWidget_setVisible(current, true);
    kxViewContainer_viewLoad(current);
    kxSigSlot_emit<"viewLoaded">(current, current);
  }
  // The release comes only after the current page's hook and signal have run.
  if (removed) kxOOP_release(leaving);
  self->leaving = self->entering = nullptr;
  self->destroyLeaving = 0;
  self->offset = 0.0;
}

void kxViewContainerManager::addRootView(kxViewContainerManager* self, kxViewContainer* page) {
  kxViewContainer* old = self->root;
  // The old root is deleted only while still a child and only when it differs from the new page.
  if (old && old != page && holds(self, old)) {
    // current is cleared first so it never points at a deleted root.
    if (self->current == old) self->current = nullptr;
    kxTree_deleteChild(self, old);
  }
  self->root = page;
  self->current = page;
  self->rootSizing = 1;
  if (!page) return;
  kxViewContainer_setViewManager(page, self);
  // Unlike addView, the root is added without being fitted or hidden; pulse fits it on the next
  // frame.
  kxTree_addChild(self, page);
  // Only viewLoad runs here; start runs the root's initView.
  kxViewContainer_viewLoad(page);
  kxSigSlot_emit<"viewLoaded">(page, page);
}

void kxViewContainerManager::goToNextView(kxViewContainerManager* self, kxInt32 kind) {
  kxViewContainer* target = idleOn(self) ? kxViewContainerManager_getNextView(self) : nullptr;
  // index counts steps from the root; going forward adds one.
  if (target) navigate(self, target, target, kind, false, self->index + 1);
}

void kxViewContainerManager::goToPrevView(kxViewContainerManager* self, kxInt32 kind) {
  // The root has nowhere back to go.
  if (!idleOn(self) || self->current == self->root) return;
  if (kxViewContainer* target = kxViewContainerManager_getPreviousView(self))
    navigate(self, target, target, kind, true, self->index - 1);
}

void kxViewContainerManager::goToRootView(kxViewContainerManager* self, kxInt32 kind) {
  if (!self->root || !idleOn(self) || self->current == self->root || !holds(self, self->root)) return;
  // Walks back from the page before the current one, hiding each page up to the root and, in path
  // mode 1, deleting it.
  kxTree* page = kxTree_getPrevSibling(self, self->current);
  while (page && page != self->root) {
    // The sibling is fetched before a possible delete of the page.
    kxTree* before = kxTree_getPrevSibling(self, page);
    kxWidget_setVisible(static_cast<kxWidget*>(page), false);
    if (self->pathMode == 1) kxTree_deleteChild(self, page);
    page = before;
  }
  // Announces the page where the walk stopped: the root if it lies before the current page,
  // otherwise null.
  navigate(self, self->root, asPage(page), kind, true, 0);
}

kxViewContainer* kxViewContainerManager::getCurrentView(kxViewContainerManager* self) { return self->current; }

kxViewContainer* kxViewContainerManager::getPreviousView(kxViewContainerManager* self) {
  // Null when the sibling before the current page is missing or is not a page.
  return self->current ? asPage(kxTree_getPrevSibling(self, self->current)) : nullptr;
}

kxViewContainer* kxViewContainerManager::getNextView(kxViewContainerManager* self) {
  return self->current ? asPage(kxTree_getNextSibling(self, self->current)) : nullptr;
}

void kxViewContainerManager::start(kxViewContainerManager* self) {
  // Without a root, nothing is announced.
  if (!self->root) return;
  kxViewContainer_initView(self->root);
  self->index = 0;
  // Current page and visibility stay as they are.
  kxSigSlot_emit<"sigCurrentViewChanged">(self, self->root, 0);
}

// Counts every child, whether it is a page or not.
kxInt32 kxViewContainerManager::getViewCount(kxViewContainerManager* self) { return kxTree_getChildCount(self); }

void kxViewContainerManager::setViewPathMode(kxViewContainerManager* self, kxUInt8 mode) { self->pathMode = mode; }

kxUInt8 kxViewContainerManager::getViewPathMode(kxViewContainerManager* self) { return self->pathMode; }
