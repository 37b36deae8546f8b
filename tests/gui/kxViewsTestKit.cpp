/*
 * Base fixture for the item-view tests. It runs a real GUI manager whose main widget is a 400 by
 * 300 root, and tests add the widget under test to that root with show. mouse, click and key queue
 * events, and frame delivers them and then validates the layout. Free helpers make rows and nodes
 * by name and read a tree's visible and selected rows and a model's selection as strings.
 */
#include "kxViewsTestKit.h"

#include "kxKeyEvent.h"
#include "kxMouseEvent.h"
#include "kxPointerArrays.h"
#include "kxPtrList.h"
#include "kxReference.h"
#include "kxString.h"
#include "kxmodels.h"

KX_DEFINE_CLASS(kxViewsTestItem)
KX_DEFINE_CLASS(kxViewsTestGroup)
KX_DEFINE_CLASS(kxViewsTestCounter)

namespace {

// The slot takes no arguments beyond the counter, so the signal's arguments are ignored.
void counted(kxViewsTestCounter* self) { ++self->count; }

}  // namespace

// count is set to 0 explicitly after construction; the caller releases the counter.
kxViewsTestCounter* kxViewsCount(kxSigSlot* sender, const char* signal) {
  kxViewsTestCounter* counter = kxViewsTestCounter_ctor(nullptr, true);
  counter->count = 0;
  kxSigSlot_connect(sender, signal, counter, "counted", &counted);
  return counter;
}

// The root has no parent and becomes the manager's main widget.
void kxViewsTest::SetUp() {
  kxmodelsClassInit();
  manager = kxGuiManager_ctor(nullptr, true);
  root = make(nullptr, {0, 0, 400, 300});
  kxGuiManager_setMainWidget(manager, root);
}

// Releases the focus and moves the pointer off to (-5,-5), then runs a frame to deliver both
// before releasing the manager and root. The base TearDown then finds nothing focused or hovered.
void kxViewsTest::TearDown() {
  if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
  mouse(kxEventType_MouseMove, -5, -5);
  frame();
  kxOOP_release(manager);
  kxOOP_release(root);
  kxGuiTest::TearDown();
}

void kxViewsTest::show(kxWidget* widget, kxRect rect) {
  kxTree_addChild(root, widget);
  kxWidget_setRect(widget, &rect);
  frame();
}

void kxViewsTest::mouse(kxInt32 type, int x, int y, kxUInt32 modifiers, kxUInt32 buttons) {
  kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
  kxMouseEvent_mouseEvent(e, nullptr, type, modifiers, buttons, x, y);
  kxGuiManager_pushEvent(manager, e);
}

// The move comes first so the widget is hovered before the press; all three events are delivered
// in one frame.
void kxViewsTest::click(int x, int y, kxUInt32 modifiers) {
  mouse(kxEventType_MouseMove, x, y, modifiers);
  mouse(kxEventType_MousePress, x, y, modifiers);
  mouse(kxEventType_MouseRelease, x, y, modifiers);
  frame();
}

// Sends a press only, with no release and character -1, and runs a frame.
void kxViewsTest::key(kxInt32 code) {
  kxKeyEvent* e = kxKeyEvent_ctor(nullptr, true);
  kxKeyEvent_keyEvent(e, kxEventType_KeyPress, 0, code, -1);
  kxGuiManager_pushEvent(manager, e);
  frame();
}

void kxViewsTest::frame() {
  kxGuiManager_loop(manager);
  // No painter here: lay the tree out as a painted frame would.
  kxWidget_validate(root);
}

kxTreeWidgetElement* kxViewsRow(const char* text) {
  kxTreeWidgetElement* row = kxTreeWidgetElement_ctor(nullptr, true);
  kxTreeWidgetElement_setText(row, kxString_newString(text), 0);
  return row;
}

namespace {

// Adds one dot per level above 1; level 1 or below gets none, so "leaf" at level 3 becomes
// "..leaf".
std::string rowText(kxTreeWidgetElement* row) {
  return std::string(row->level > 1 ? row->level - 1 : 0, '.') + kxString_get(kxTreeWidgetElement_getText(row, 0));
}

}  // namespace

std::vector<std::string> kxViewsVisible(kxTreeWidget* tree) {
  std::vector<std::string> out;
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(tree, &count);
  for (kxInt32 i = 0; i < count; ++i) out.push_back(rowText(rows[i]));
  return out;
}

std::vector<std::string> kxViewsSelectedRows(kxTreeWidget* tree) {
  std::vector<std::string> out;
  kxPtrList* list = kxPtrList_ctor(nullptr, true);
  kxTreeWidget_getSelectedElements(tree, list);
  for (kxListItem* item = list->first; item; item = item->next) out.push_back(rowText(static_cast<kxTreeWidgetElement*>(item->data)));
  kxOOP_release(list);
  return out;
}

kxModelNode* kxViewsNode(const char* name, bool group) {
  kxModelNode* node = group ? static_cast<kxModelNode*>(kxViewsTestGroup_ctor(nullptr, true))
                            : static_cast<kxModelNode*>(kxViewsTestItem_ctor(nullptr, true));
  kxObject_setName(node, kxString_newString(name));
  return node;
}

// A null node reads as "(none)".
std::string kxViewsName(kxModelNode* node) { return node ? kxString_get(kxObject_getName(node)) : "(none)"; }

// Each entry holds a reference whose pointer is read back as the node.
std::vector<std::string> kxViewsSelection(kxBaseModel* model) {
  std::vector<std::string> out;
  kxReferenceArray* list = kxReferenceArray_ctor(nullptr, true);
  kxBaseModel_getSelectionList(model, list, nullptr);
  for (kxInt32 i = 0; i < kxContainer_getSize(list); ++i) {
    auto* holder = static_cast<kxReference*>(kxArray_getAt(list, i));
    out.push_back(kxViewsName(static_cast<kxModelNode*>(kxReference_getPtr(holder))));
  }
  kxOOP_release(list);
  return out;
}
