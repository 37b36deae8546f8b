// A form of the controls a user types into or clicks, for the whole-program tests: a 640 x 480
// window titled "Kestrix form" with a menu bar, the push buttons "Press" and "Ask" (a question in
// a message box), the check box "Remember", a list of three rows, a tree of rows with children, a
// line editor, an editable combo box and a text widget, laid out to follow the window's size.
//
// Besides the lines of the demo kit (kxDemoKit.h: the widgets "menubar", "press", "ask",
// "remember", "list", "tree", "edit", "combo", "text", with the values of the last six) it prints
// "row <widget> <text> <x> <y> <w> <h>" for each row shown by the list, the tree and the combo
// box's open drop-down, "title <text> ..." for the menu bar's titles, "item <text> ..." for the
// items of an open menu, "button <text> ..." for a message box's buttons (the box itself is the
// widget "box") and "scroll text <y>" for the text widget's vertical offset; and at once
// "clicked", "return <text>" (Return in the line editor), "menu <item>" (an item chosen),
// "asking <depth>" and "answer <bit>" around a question (one may be asked while another is open,
// by a click on Ask). The menu's "Quit" ends the program with status 0, and so does Return in a
// question asked inside another, through the window layer's quit ("quitting").
#include <string>
#include <vector>

#include "kxAction.h"
#include "kxApplication.h"
#include "kxCharElement.h"
#include "kxCheckBox.h"
#include "kxComboBox.h"
#include "kxDemoKit.h"
#include "kxGuiManager.h"
#include "kxHBoxLayout.h"
#include "kxHeader.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMenu.h"
#include "kxMenuBar.h"
#include "kxMenuItemMap.h"
#include "kxMessageBox.h"
#include "kxOSWindow.h"
#include "kxPtrList.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTextDocument.h"
#include "kxTextWidget.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxTypedArrays.h"
#include "kxVBoxLayout.h"

namespace {

kxMenuBar* bar = nullptr;
kxListWidget* list = nullptr;
kxTreeWidget* tree = nullptr;
kxComboBox* combo = nullptr;
kxTextWidget* text = nullptr;

std::string place(kxPoint at, kxInt32 w, kxInt32 h) {
  return std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(w) + " " + std::to_string(h);
}

kxPushButton* button(kxLayout* row, const char* text) {
  auto* b = kxDemo_add<kxPushButton>(row, {100, 30}, true, true);
  kxBaseButton_setText(b, kxString_newString(text));
  return b;
}

kxAction* item(kxMenu* menu, const char* text) {
  kxAction* a = kxAction_ctor(nullptr, true);
  kxBaseElement_setText(a, kxString_newString(text));
  kxMenu_addItem(menu, a);
  kxSigSlot_connect(a, "activated", kxDemo_listener(), "chosen", +[](kxObject*, kxAction* chosen) {
    std::string text = kxDemo_text(kxBaseElement_getText(chosen));
    kxDemo_say("menu " + text);
    if (text == "Quit") kxApplication_quit(kxApplication_getApplication());
  });
  return a;
}

kxMenu* menu(const char* name, std::vector<const char*> items) {
  kxMenu* m = kxMenu_ctor(nullptr, true);
  kxMenu_setMenuName(m, kxString_newString(name));
  for (const char* text : items) item(m, text);
  kxMenuBar_addMenu(bar, m);
  return m;
}

std::string selectedText(kxPtrList* chosen, std::string (*textOf)(void*)) {
  std::string text = chosen->first ? textOf(chosen->first->data) : "-";
  kxOOP_release(chosen);
  return text;
}

std::string listSelection() {
  kxPtrList* chosen = kxPtrList_ctor(nullptr, true);
  kxListWidget_getSelectedElements(list, chosen);
  return selectedText(chosen, [](void* e) { return kxDemo_text(kxBaseElement_getText(static_cast<kxBaseElement*>(e))); });
}

std::string treeSelection() {
  kxPtrList* chosen = kxPtrList_ctor(nullptr, true);
  kxTreeWidget_getSelectedElements(tree, chosen);
  return selectedText(chosen, [](void* e) {
    return kxDemo_text(kxTreeWidgetElement_getText(static_cast<kxTreeWidgetElement*>(e), 0));
  });
}

// Each shown row of a list widget, found by asking the list what lies at each height.
void listRows(const std::string& owner, kxListWidget* rows, std::vector<std::string>* lines) {
  kxPoint origin = kxWidget_getAbsolutePos(rows);
  std::string last;
  kxInt32 top = 0;
  for (kxInt32 y = 0; y <= kxWidget_getHeight(rows); ++y) {
    kxListWidgetElement* row = y < kxWidget_getHeight(rows) ? kxListWidget_getElementAt(rows, 4, y) : nullptr;
    std::string name = row ? kxDemo_text(kxBaseElement_getText(row)) : "";
    if (name == last) continue;
    if (!last.empty()) lines->push_back("row " + owner + " " + last + " " + place({origin.x, origin.y + top}, kxWidget_getWidth(rows), y - top));
    last = name;
    top = y;
  }
}

void treeRows(std::vector<std::string>* lines) {
  kxTreeWidget_layoutNow(tree);
  kxPoint origin = kxWidget_getAbsolutePos(tree);
  kxInt32 header = tree->header && kxWidget_isVisible(tree->header) ? kxWidget_getHeight(tree->header) : 0;
  kxInt32 count = 0;
  kxTreeWidgetElement** rows = kxTreeWidget_visibleRows(tree, &count);
  for (kxInt32 i = 0; i < count; ++i) {
    kxRect r = rows[i]->rect;
    kxInt32 y = r.y - tree->scrollY;
    if (y < 0 || header + y + r.h > kxWidget_getHeight(tree)) continue;
    lines->push_back("row tree " + kxDemo_text(kxTreeWidgetElement_getText(rows[i], 0)) + " " +
                     place({origin.x + r.x - tree->scrollX, origin.y + header + y}, r.w, r.h));
  }
}

void menuLines(std::vector<std::string>* lines) {
  kxPoint at = kxWidget_getAbsolutePos(bar);
  for (kxListItem* i = bar->actions ? bar->actions->first : nullptr; i; i = i->next) {
    auto* action = static_cast<kxAction*>(i->data);
    if (const kxRect* r = kxMenuBar_titleRect(bar, action)) {
      lines->push_back("title " + kxDemo_text(kxBaseElement_getText(action)) + " " + place({at.x + r->x, at.y + r->y}, r->w, r->h));
    }
  }
  kxMenu* open = kxMenu_getCurrentMenu();
  if (!open || !kxWidget_isVisible(open)) return;
  kxPoint origin = kxWidget_getAbsolutePos(open);
  for (kxListItem* i = open->actions ? open->actions->first : nullptr; i; i = i->next) {
    auto* action = static_cast<kxAction*>(i->data);
    if (const kxRect* r = kxMenuItemMap_getRect(open->itemMap, action)) {
      lines->push_back("item " + kxDemo_text(kxBaseElement_getText(action)) + " " +
                       place({origin.x + r->x, origin.y + r->y}, r->w, r->h));
    }
  }
}

void boxLines(std::vector<std::string>* lines) {
  kxWidget* window = kxDemo_window();
  for (kxInt32 i = 0; i < kxTree_getChildCount(window); ++i) {
    auto* box = kxOOP_cast<kxMessageBox>(kxTree_getChildAt(window, i));
    if (!box || !kxWidget_isVisible(box)) continue;
    kxDemo_watch("box", box);
    kxPtrArray* buttons = kxPtrArray_ctor(nullptr, true);
    kxTree_getAllChildren(box, "kxPushButton", buttons);
    for (kxInt32 b = 0; b < kxContainer_getSize(buttons); ++b) {
      auto* w = static_cast<kxPushButton*>(kxArray_getAt(buttons, b));
      std::string text = kxDemo_text(kxBaseButton_getText(w));
      kxDemo_watch("button" + text, w);
      lines->push_back("button " + text + " " + place(kxWidget_getAbsolutePos(w), kxWidget_getWidth(w), kxWidget_getHeight(w)));
    }
    kxOOP_release(buttons);
  }
}

std::vector<std::string> look() {
  std::vector<std::string> lines;
  menuLines(&lines);
  listRows("list", list, &lines);
  treeRows(&lines);
  if (combo->listWidget && kxWidget_isVisible(combo->listWidget) && kxTree_getParent(combo->listWidget)) {
    listRows("combo", combo->listWidget, &lines);
  }
  boxLines(&lines);
  lines.push_back("scroll text " + std::to_string(text->scrollY));
  return lines;
}

// The characters the text widget's document holds, as edited.
std::string documentText(kxTextWidget* widget) {
  kxTextDocument* document = kxTextWidget_getDocument(widget);
  std::string text;
  for (kxInt32 i = 0; i < kxTextDocument_count(document); ++i) {
    kxTextItem item = kxTextDocument_item(document, i);
    kxInt32 code = item.cellCode();
    if (auto* c = kxOOP_cast<kxCharElement>(item.element())) code = c->code;
    if (code > 0) text += static_cast<char>(code);
  }
  return text;
}

// Rows in a column that fills the window below the menu bar, which sits at the window's top
// across its width: the buttons and the check box; the list, the tree and a column of the line
// editor and the combo box, which share the room the window gives; the text widget.
void build(kxWidget* window, kxObject* listener) {
  auto* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(column, 10);
  kxLayout_setSpacing(column, 10);
  kxWidget_setLayout(window, column);
  bar = kxMenuBar_ctor(nullptr, true);
  menu("File", {"Open", "Quit"});
  menu("Edit", {"Copy", "Paste"});
  kxTree_addChild(window, bar);
  kxDemo_watch("menubar", bar);

  auto* buttons = kxDemo_box<kxHBoxLayout>(column, 10);
  kxPushButton* press = button(buttons, "Press");
  kxSigSlot_connect(press, "click", listener, "pressed", +[](kxObject*) { kxDemo_say("clicked"); });
  kxDemo_watch("press", press);
  kxPushButton* ask = button(buttons, "Ask");
  kxSigSlot_connect(ask, "click", listener, "ask", +[](kxObject*) {
    static int depth = 0;
    kxDemo_say("asking " + std::to_string(++depth));
    kxInt32 answer = kxMessageBox_question(nullptr, kxString_newString("Question"), kxString_newString("Proceed?"),
                                           kxMessageBoxButton_Yes | kxMessageBoxButton_No);
    kxDemo_say("answer " + std::to_string(answer));
    // Return in a question asked inside another ends the program from inside both.
    if (depth == 2 && answer == 1) {
      kxDemo_say("quitting");
      kxOSWindow_quit(kxDemo_window()->guiManager);
    }
    --depth;
  });
  kxDemo_watch("ask", ask);
  auto* remember = kxDemo_add<kxCheckBox>(buttons, {120, 30}, true, true);
  kxBaseButton_setText(remember, kxString_newString("Remember"));
  kxDemo_watch("remember", remember, [remember] { return std::string(kxBaseButton_isChecked(remember) ? "1" : "0"); });
  kxBoxLayout_insertStretch(buttons, 0, -1);

  auto* views = kxDemo_box<kxHBoxLayout>(column, 10);

  list = kxDemo_add<kxListWidget>(views, {180, 150});
  for (const char* row : {"Alpha", "Beta", "Gamma"}) {
    kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
    kxBaseElement_setText(e, kxString_newString(row));
    kxListWidget_addElement(list, e);
  }
  kxDemo_watch("list", list, listSelection);

  tree = kxDemo_add<kxTreeWidget>(views, {200, 150});
  kxTreeWidget_setColumnText(tree, kxString_newString("Food"), 0);
  kxTreeWidget_setColumnWidth(tree, 180, 0);
  for (auto [parent, children] : {std::pair{"Fruits", std::vector<const char*>{"Apple", "Pear"}},
                                  std::pair{"Vegetables", std::vector<const char*>{"Leek"}}}) {
    kxTreeWidgetElement* p = kxTreeWidgetElement_ctor(nullptr, true);
    kxTreeWidgetElement_setText(p, kxString_newString(parent), 0);
    for (const char* child : children) {
      kxTreeWidgetElement* c = kxTreeWidgetElement_ctor(nullptr, true);
      kxTreeWidgetElement_setText(c, kxString_newString(child), 0);
      kxTreeWidgetElement_addChild(p, c);
    }
    kxTreeWidget_addTopElement(tree, p);
    kxTreeWidgetElement_setExpanded(p, false);
  }
  kxDemo_watch("tree", tree, treeSelection);

  auto* fields = kxDemo_box<kxVBoxLayout>(views, 22);
  auto* edit = kxDemo_add<kxLineEdit>(fields, {200, 28}, false, true);
  kxSigSlot_connect(edit, "returnPressed", listener, "returned", +[](kxObject* self) {
    auto* sender = kxOOP_cast<kxLineEdit>(kxSigSlot_getSender(self));
    kxDemo_say("return " + kxDemo_text(kxLineEdit_getText(sender)));
  });
  kxDemo_watch("edit", edit, [edit] { return kxDemo_text(kxLineEdit_getText(edit)); });

  combo = kxDemo_add<kxComboBox>(fields, {200, 28}, false, true);
  kxComboBox_setEditable(combo, true);
  for (const char* colour : {"Red", "Green", "Blue"}) kxComboBox_addElement(combo, kxString_newString(colour), nullptr, nullptr);
  kxDemo_watch("combo", combo, [] { return kxDemo_text(kxLineEdit_getText(combo->lineEdit)); });
  kxBoxLayout_insertStretch(fields, 0, -1);

  // The text widget keeps its width: the room beside it is where no widget is.
  auto* below = kxDemo_box<kxHBoxLayout>(column, 10);
  text = kxDemo_add<kxTextWidget>(below, {390, 120}, true);
  kxTextWidget_setTextType(text, 0);
  kxDemo_watch("text", text, [] { return documentText(text); });
  kxBoxLayout_insertStretch(below, 0, -1);
  kxDemo_everyFrame(look);
}

}  // namespace

int main(int argc, char** argv) {
  kxMainWindow* window = kxDemo_open(argc, argv, "Kestrix form", 640, 480);
  if (!window) return 1;
  build(window, kxDemo_listener());
  return kxDemo_run();
}
