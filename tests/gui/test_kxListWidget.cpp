// The list widget: row layout (rows added at the end laid out alone, compared with a full
// layout), insertion and ordering, selection by mouse routed through the GUI manager, scrolling
// back after deletions, and lists deleted from their own signal handlers.
#include <functional>
#include <string>
#include <vector>

#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMouseEvent.h"
#include "kxPtrList.h"
#include "kxScrollBar.h"
#include "kxString.h"
#include "kxGuiTestFonts.h"

namespace {

// Every slot below appends to this log, so a test reads the signals in the order they were
// emitted; SetUp clears it.
std::vector<std::string> listHeard;

// Both signal arguments and list rows are read through this cast to the base element.
std::string textOf(kxBaseClass* e) { return kxString_get(kxBaseElement_getText(kxOOP_cast<kxBaseElement>(e))); }
void onClicked(kxObject*, kxBaseClass* e) { listHeard.push_back("clicked " + textOf(e)); }
void onDoubleClicked(kxObject*, kxBaseClass* e) { listHeard.push_back("double " + textOf(e)); }
void onSelection(kxObject*) { listHeard.push_back("selection"); }

// The element is returned with its creating reference; callers hand it to the list, and the one a
// test never adds ("stranger") is released by that test.
kxListWidgetElement* element(const char* text, kxSize size = {0, 0}) {
  kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
  kxBaseElement_setText(e, kxString_newString(text));
  kxListWidgetElement_setPreferredSize(e, size);
  return e;
}

class ListWidget : public kxGuiTest {
 protected:
  // The list is the manager's main widget, so mouse events pushed into the manager reach it; its
  // three signals are wired to the logging slots.
  void SetUp() override {
    listHeard.clear();
    manager = kxGuiManager_ctor(nullptr, true);
    receiver = kxObject_ctor(nullptr, true);
    list = make<kxListWidget>(nullptr, {0, 0, 200, 100});
    kxGuiManager_setMainWidget(manager, list);
    kxSigSlot_connect(list, "elementClicked", receiver, "onClicked", &onClicked);
    kxSigSlot_connect(list, "elementDoubleClicked", receiver, "onDoubleClicked", &onDoubleClicked);
    kxSigSlot_connect(list, "selectionChanged", receiver, "onSelection", &onSelection);
  }
  void TearDown() override {
    // Focus is released and the pointer moved to (-5, -5), outside the list, before the list is
    // released, so it is neither focused nor hovered when it goes; a test that nulled list skips
    // that part.
    if (kxWidget* focus = kxWidget_getInputFocusedWidget()) kxWidget_releaseFocus(focus);
    if (list) {
      pushMouse(kxEventType_MouseMove, -5, -5);
      kxOOP_release(list);
    }
    kxOOP_release(manager);
    kxOOP_release(receiver);
    kxGuiTest::TearDown();
  }
  // Rows of 100 x 20 named by the texts.
  void fill(std::initializer_list<const char*> texts) {
    // Each row is 100 x 20, so row i spans y 20*i to 20*i+20: a click at y 5 hits the first row,
    // 25 the second, 45 the third.
    for (const char* t : texts) kxListWidget_addElement(list, element(t, {100, 20}));
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (kxInt32 i = 0; i < kxListWidget_getCount(list); ++i) out.push_back(textOf(kxListWidget_getElementFromIndex(list, i)));
    return out;
  }
  std::vector<std::string> selected() {
    kxPtrList* out = kxPtrList_ctor(nullptr, true);
    kxListWidget_getSelectedElements(list, out);
    std::vector<std::string> names;
    for (kxListItem* i = out->first; i; i = i->next) names.push_back(textOf(static_cast<kxBaseClass*>(i->data)));
    kxOOP_release(out);
    return names;
  }
  // Each event is followed by a pass of the manager loop, so it is handled before the next one is
  // pushed.
  void pushMouse(kxInt32 type, int x, int y, kxUInt32 modifiers = 0, kxUInt32 button = kxMouseButton_Left) {
    kxMouseEvent* e = kxMouseEvent_ctor(nullptr, true);
    kxMouseEvent_mouseEvent(e, nullptr, type, modifiers, button, x, y);
    kxGuiManager_pushEvent(manager, e);
    kxGuiManager_loop(manager);
  }
  void click(int x, int y, kxUInt32 modifiers = 0) {
    pushMouse(kxEventType_MousePress, x, y, modifiers);
    pushMouse(kxEventType_MouseRelease, x, y, modifiers);
  }

  kxGuiManager* manager = nullptr;
  kxObject* receiver = nullptr;
  kxListWidget* list = nullptr;
};

TEST_F(ListWidget, RowsStackWithRunningMaximaAndHiddenRowsTakeNoRoom) {
  // An empty list prefers {0, 0} and reports a tallest row of 1.
  EXPECT_EQ(kxWidget_getPreferredSize(list), (kxSize{0, 0}));
  EXPECT_EQ(list->maxRowHeight, 1);
  kxListWidgetElement* a = element("a", {50, 22});
  kxListWidgetElement* b = element("b", {80, 40});
  kxListWidgetElement* c = element("c", {60, 22});
  kxListWidgetElement* hidden = element("h", {300, 90});
  kxBaseElement_setVisible(hidden, false);
  for (auto* e : {a, hidden, b, c}) kxListWidget_addElement(list, e);
  // Width and height are running maxima: a is laid out 50 x 22; b raises them to 80 x 40; c,
  // though 60 x 22, takes the running 80 x 40. Height is 22 + 40 + 40 = 102 and width 80, while
  // the 300 x 90 hidden row adds nothing.
  EXPECT_EQ(kxWidget_getPreferredSize(list), (kxSize{80, 102}));
  EXPECT_EQ(a->rect, (kxRect{0, 0, 50, 22}));
  EXPECT_EQ(b->rect, (kxRect{0, 22, 80, 40}));
  EXPECT_EQ(c->rect, (kxRect{0, 62, 80, 40}));
  // The vertical bar's line step equals the tallest row, 40.
  EXPECT_EQ(kxBaseSlider_getLineStep(list->vBar), 40);
  // The hidden row still counts and keeps its index, so b, added third, sits at index 2.
  EXPECT_EQ(kxListWidget_getCount(list), 4);
  EXPECT_EQ(kxListWidget_getIndexFromElement(list, b), 2);
}

// What a layout pass leaves: every element's rect (hidden ones keep theirs), the tallest row, and
// what the bars took from the content size.
struct Geometry {
  std::vector<kxRect> rects;
  kxInt32 maxRowHeight = 0;
  kxInt32 lineStep = 0, width = 0, height = 0, maximum = 0;
  // A defaulted comparison over every field, so any difference between the two passes fails the
  // check for the step named by SCOPED_TRACE.
  bool operator==(const Geometry&) const = default;
};

// Google Test prints both geometries with this when EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  for (const kxRect& r : g.rects) out << r << " ";
  return out << "max " << g.maxRowHeight << " line " << g.lineStep << " content " << g.width << "x" << g.height
             << " to " << g.maximum;
}

// Content width and height are read back as the page steps of the horizontal and vertical bars,
// and the scroll range as the vertical bar's maximum.
Geometry geometryOf(kxListWidget* list) {
  Geometry g;
  for (kxInt32 i = 0; i < kxListWidget_getCount(list); ++i) {
    g.rects.push_back(kxListWidget_getElementFromIndex(list, i)->rect);
  }
  g.maxRowHeight = list->maxRowHeight;
  g.lineStep = kxBaseSlider_getLineStep(list->vBar);
  g.width = kxBaseSlider_getPageStep(list->hBar);
  g.height = kxBaseSlider_getPageStep(list->vBar);
  g.maximum = kxBaseSlider_getMaximum(list->vBar);
  return g;
}

// An RGBA image whose pixel data is allocated at w x h, used to give a row an image.
kxImage* picture(int w, int h) {
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, kxImageDepth_Rgba);
  kxImageData_allocate(image->imageData, kxImageDepth_Rgba, w, h);
  return image;
}

struct GrowthStep {
  const char* name;
  std::function<void(kxListWidget*)> change;
};

// Rows added at the end are laid out after the rows already laid out; each step ends with an add
// and must leave what a pass over every row gives, also when rows above changed first.
TEST_F(ListWidget, RowsAddedAtTheEndGetTheGeometryOfAFullLayout) {
  kxTestFonts_load();
  // The default font is swapped for the test font and restored at the end, so later tests see the
  // previous default.
  kxFont* previous = kxGuiDefaults_getFont();
  kxGuiDefaults_setFont(kxTestFonts_sans14());
  kxFont* large = kxFontManager_getFont("DejaVu Sans", "24", "n");
  kxImage* image = picture(64, 32);
  kxBaseClass_ref(image);  // the test's own hold
  // Elements are looked up by current index, so indices in later steps refer to the order left by
  // earlier steps (insertions, deletions and the sort).
  auto at = [](kxListWidget* l, int i) { return kxListWidget_getElementFromIndex(l, i); };
  auto add = [](kxListWidget* l, const char* text, kxSize size = {0, 0}) {
    kxListWidget_addElement(l, element(text, size));
  };
  // The steps share one list and run in order, so each comparison covers every row added by the
  // steps before it.
  const GrowthStep steps[] = {
      {"texts", [&](kxListWidget* l) { for (const char* t : {"a", "a wider row", "b"}) add(l, t); }},
      {"a batch with a hidden row",
       [&](kxListWidget* l) {
         kxPtrList* given = kxPtrList_ctor(nullptr, true);
         // The hidden row is wider and taller than any visible one, so its size must not enter the
         // running maxima.
         kxListWidgetElement* hidden = element("hidden and very wide", {400, 90});
         kxBaseElement_setVisible(hidden, false);
         for (kxListWidgetElement* e : {element("c"), hidden, element("d")}) kxList_pushBack(given, e);
         kxListWidget_addElements(l, given);
         kxOOP_release(given);
       }},
      {"a taller row", [&](kxListWidget* l) { add(l, "tall", {30, 40}); }},
      {"a row above retitled", [&](kxListWidget* l) {
         kxBaseElement_setText(at(l, 0), kxString_newString("the first row, now the widest of them all"));
         add(l, "e");
       }},
      {"a row above hidden", [&](kxListWidget* l) {
         // Index 5 is d here: a, a wider row, b, c and the hidden row come before it.
         kxBaseElement_setVisible(at(l, 5), false);
         add(l, "f");
       }},
      {"a row above given an image", [&](kxListWidget* l) {
         kxBaseElement_setImage(at(l, 0), image);
         add(l, "g");
       }},
      {"a row above given a font", [&](kxListWidget* l) {
         kxBaseElement_setFont(at(l, 2), large);
         add(l, "h");
       }},
      {"a row above given a size", [&](kxListWidget* l) {
         // Index 3 is c; at 500 x 60 it becomes both the widest and the tallest row.
         kxListWidgetElement_setPreferredSize(at(l, 3), kxSize{500, 60});
         add(l, "i");
       }},
      {"a larger image box", [&](kxListWidget* l) {
         kxListWidget_setImageSize(l, kxSize{48, 48});
         add(l, "j");
       }},
      {"another default font", [&](kxListWidget* l) {
         kxGuiDefaults_setFont(large);
         add(l, "k");
       }},
      {"an insertion in the middle", [&](kxListWidget* l) {
         // The 700-wide row goes before index 1, above every row added so far.
         kxListWidget_insertElement(l, 1, element("inserted", {700, 10}));
         add(l, "l");
       }},
      {"a deletion", [&](kxListWidget* l) {
         // Index 1 is the row inserted in the step before, so it is deleted again.
         kxListWidget_deleteElement(l, at(l, 1));
         add(l, "m");
       }},
      {"a sort", [&](kxListWidget* l) {
         // Mode 1 sorts ascending; the sorting test shows 0 sorting descending.
         kxListWidget_sortItems(l, 1);
         add(l, "n");
       }},
      {"adds while the list laid nothing out", [&](kxListWidget* l) {
         // The previous blocked state is restored before q is added, so q's geometry must also
         // cover o (900 x 70) and p, which were added while the signal was blocked.
         bool was = kxSigSlot_setSignalBlocked(l, "viewPortSizeChanged", true);
         add(l, "o", {900, 70});
         add(l, "p");
         kxSigSlot_setSignalBlocked(l, "viewPortSizeChanged", was);
         add(l, "q");
       }},
  };
  // After each change the geometry is taken, then updateContent lays every row out again and the
  // geometry is taken again; equal results show the end-only layout matched a full one.
  for (const GrowthStep& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(list);
    Geometry added = geometryOf(list);
    kxBaseScrollable_updateContent(list);  // every row laid out again
    EXPECT_EQ(added, geometryOf(list));
  }
  kxGuiDefaults_setFont(previous);
  kxBaseClass_unRef(image);  // the row keeps the last hold and frees it
}

struct InsertCase {
  const char* name;
  int index;
  std::vector<std::string> single;  // insertElement of "e" into [A, B, C]
  std::vector<std::string> many;    // insertElements of [P, Q] into [A, B, C]
};

// Only 0 to count-1 insert before the index; -1, 7 and -4 all append. Inserting [P, Q] at a valid
// index gives them reversed (A, Q, P, B, C), while appending keeps P before Q.
TEST_F(ListWidget, InsertionPlacesBeforeTheIndexAndAppendsForAnyOtherIndex) {
  const InsertCase cases[] = {
      {"middle", 1, {"A", "e", "B", "C"}, {"A", "Q", "P", "B", "C"}},
      {"head", 0, {"e", "A", "B", "C"}, {"Q", "P", "A", "B", "C"}},
      {"append", -1, {"A", "B", "C", "e"}, {"A", "B", "C", "P", "Q"}},
      {"past the end", 7, {"A", "B", "C", "e"}, {"A", "B", "C", "P", "Q"}},
      {"other negative", -4, {"A", "B", "C", "e"}, {"A", "B", "C", "P", "Q"}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is cleared and refilled before each half, so both start from [A, B, C].
    kxListWidget_clear(list);
    fill({"A", "B", "C"});
    kxListWidget_insertElement(list, c.index, element("e"));
    EXPECT_EQ(texts(), c.single);
    kxListWidget_clear(list);
    fill({"A", "B", "C"});
    kxPtrList* given = kxPtrList_ctor(nullptr, true);
    kxList_pushBack(given, element("P"));
    kxList_pushBack(given, element("Q"));
    kxListWidget_insertElements(list, c.index, given);
    kxOOP_release(given);
    EXPECT_EQ(texts(), c.many);
  }
  // A null element is ignored: the list still holds the five rows of the last case (A, B, C, P,
  // Q), as the count of 5 checks.
  kxListWidget_insertElement(list, 0, nullptr);
  EXPECT_EQ(kxListWidget_getElementFromIndex(list, -1), nullptr);
  // Index 5 is one past the last of the five rows, so like -1 it finds nothing.
  EXPECT_EQ(kxListWidget_getElementFromIndex(list, 5), nullptr);
  kxListWidgetElement* stranger = element("stranger");
  kxListWidget_deleteElement(list, stranger);  // not in the list: nothing
  EXPECT_EQ(kxListWidget_getIndexFromElement(list, stranger), -1);
  EXPECT_EQ(kxListWidget_getCount(list), 5);
  // The stranger never entered the list, so the test releases it itself.
  kxOOP_release(stranger);
}

// Natural order compares digit runs as numbers, so item2 ranks below item10, and it ranks Zebra
// below apple; mode 0 lists them from the highest down, mode 1 from the lowest up.
TEST_F(ListWidget, SortingUsesNaturalOrderDescendingForZero) {
  fill({"item10", "apple", "item2", "Zebra"});
  kxListWidget_sortItems(list, 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"item10", "item2", "apple", "Zebra"}));
  kxListWidget_sortItems(list, 1);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Zebra", "apple", "item2", "item10"}));
}

struct ListWidgetClickCase {
  const char* name;
  int mode;
  std::vector<std::string> afterCtrlB;  // click A, then Ctrl-click B
  std::vector<std::string> afterCtrlA;  // then Ctrl-click A
};

// A click at y 5 hits A and at y 25 hits B. In multiple mode Ctrl adds B to A and a Shift click on
// A removes it, leaving B; in single mode each click replaces the selection. Each click logs
// "clicked" and then "selection".
TEST_F(ListWidget, ClicksSelectAndModifiersToggleInMultipleMode) {
  const ListWidgetClickCase cases[] = {
      {"multiple", 1, {"A", "B"}, {"B"}},
      {"single", 0, {"B"}, {"A"}},
  };
  fill({"A", "B", "C"});
  for (const ListWidgetClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    kxListWidget_setSelectionMode(list, c.mode);
    kxListWidget_clearSelection(list);
    listHeard.clear();
    click(10, 5);
    click(10, 25, kxKeyModifier_Ctrl);
    EXPECT_EQ(selected(), c.afterCtrlB);
    click(10, 5, kxKeyModifier_Shift);
    EXPECT_EQ(selected(), c.afterCtrlA);
    EXPECT_EQ(listHeard,
              (std::vector<std::string>{"clicked A", "selection", "clicked B", "selection", "clicked A", "selection"}));
  }
  listHeard.clear();
  // y 90 lies below C, whose row ends at 60, but inside the 100-high list: the selection is
  // cleared with one "selection" signal.
  click(10, 90);  // below the last row: the selection goes
  EXPECT_EQ(selected(), std::vector<std::string>{});
  pushMouse(kxEventType_MousePress, 10, 25, 0, kxMouseButton_Right);  // other buttons only focus
  pushMouse(kxEventType_MouseRelease, 10, 25, 0, kxMouseButton_Right);
  pushMouse(kxEventType_MouseDoublePress, 10, 45);
  // The right-button press and release add nothing to the log, and a double press at y 45 logs
  // only "double C", yet the list ends up focused.
  EXPECT_EQ(listHeard, (std::vector<std::string>{"selection", "double C"}));
  EXPECT_EQ(kxWidget_getInputFocusedWidget(), list);
}

// An empty list and a null list both emit nothing. B selected through its element emits nothing
// either; adding A keeps B, giving A and B with one "selection".
TEST_F(ListWidget, SetSelectedElementsAddsToTheSelectionAndAnEmptyListDoesNothing) {
  fill({"A", "B"});
  kxPtrList* given = kxPtrList_ctor(nullptr, true);
  kxListWidget_setSelectedElements(list, given);
  kxListWidget_setSelectedElements(list, nullptr);
  EXPECT_TRUE(listHeard.empty());
  kxListWidgetElement_setSelected(kxListWidget_getElementFromIndex(list, 1), true);
  kxList_pushBack(given, kxListWidget_getElementFromIndex(list, 0));
  kxListWidget_setSelectedElements(list, given);
  EXPECT_EQ(selected(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(listHeard, std::vector<std::string>{"selection"});
  kxOOP_release(given);
}

TEST_F(ListWidget, TheWheelScrollsByARowAndDeletingTheEndPullsTheViewBack) {
  for (int i = 0; i < 10; ++i) fill({"row"});  // 200 high in a 100 high list
  EXPECT_TRUE(kxWidget_isVisible(list->vBar));
  // The maximum is the 200-high content minus the 100-high view.
  EXPECT_EQ(kxBaseSlider_getMaximum(list->vBar), 100);
  pushMouse(kxEventType_MouseWheel, 50, 50, 0, kxMouseButton_WheelDown);
  // One wheel step scrolls by the 20-pixel line step, so the point at y 5 now falls on row 1.
  EXPECT_EQ(list->scrollY, 20);
  EXPECT_EQ(kxListWidget_getElementAt(list, 10, 5), kxListWidget_getElementFromIndex(list, 1));
  kxBaseScrollable_scrollToY(list, 100);
  for (int i = 0; i < 3; ++i) kxListWidget_deleteElement(list, kxListWidget_getElementFromIndex(list, kxListWidget_getCount(list) - 1));
  // Scrolled to 100, deleting the last three rows leaves 140 of content, whose maximum is 140 -
  // 100 = 40, and scrollY is pulled down to it.
  EXPECT_EQ(list->scrollY, 40);  // the view ends at the content's end again
  kxListWidget_clear(list);
  // After a clear the scroll returns to 0, the bar is hidden and no element lies under any point.
  EXPECT_EQ(list->scrollY, 0);
  EXPECT_FALSE(kxWidget_isVisible(list->vBar));
  EXPECT_EQ(kxListWidget_getElementAt(list, 10, 5), nullptr);
}

// A handler that deletes the list that called it.
void deleteSenderListWidget(kxObject* self) {
  // The log entry is written before the release, so the log shows the handler ran after the other
  // slots.
  listHeard.push_back("deleted");
  kxOOP_release(kxSigSlot_getSender(self));
}

TEST_F(ListWidget, AListDeletedFromItsOwnSelectionHandlerGoesQuietly) {
  fill({"A", "B"});
  kxSigSlot_connect(list, "selectionChanged", receiver, "deleteSender", &deleteSenderListWidget);
  // The fixture's pointer is nulled so TearDown does not release the list a second time.
  list = nullptr;  // the handler releases it
  click(10, 5);
  // "deleted" comes last and nothing follows it, so no signal was logged after the list was
  // released.
  EXPECT_EQ(listHeard, (std::vector<std::string>{"clicked A", "selection", "deleted"}));
  // The main widget is reset so the manager no longer names the released list.
  kxGuiManager_setMainWidget(manager, nullptr);
}

}  // namespace
