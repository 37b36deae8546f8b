// What the item-view tests share: a GUI manager whose main widget holds the widget under test,
// events pushed into it and frames run by its loop, rows and model nodes made by name, and the
// texts of what a tree shows.
#pragma once

#include <string>
#include <vector>

#include "kxBaseModel.h"
#include "kxGuiManager.h"
#include "kxGuiTestTree.h"
#include "kxModelNode.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"

// Two node classes for the models of the tests; a group derives from an item.
#define kxViewsTestItem_METHODS(X, C)
struct kxViewsTestItem : kxModelNode {
  KX_MEMBERS(kxViewsTestItem, kxModelNode)
};
KX_CLASS(kxViewsTestItem)

#define kxViewsTestGroup_METHODS(X, C)
struct kxViewsTestGroup : kxViewsTestItem {
  KX_MEMBERS(kxViewsTestGroup, kxViewsTestItem)
};
KX_CLASS(kxViewsTestGroup)

// Counts the emissions of the signals it is connected to, whatever their arguments.
#define kxViewsTestCounter_METHODS(X, C)
struct kxViewsTestCounter : kxSigSlot {
  KX_MEMBERS(kxViewsTestCounter, kxSigSlot)
  kxInt32 count;
};
KX_CLASS(kxViewsTestCounter)
// A new counter of sender's signal (no arguments), owned by the caller.
kxViewsTestCounter* kxViewsCount(kxSigSlot* sender, const char* signal);

class kxViewsTest : public kxGuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Puts widget into the main widget at rect.
  void show(kxWidget* widget, kxRect rect);
  // Queues a mouse event at main-widget coordinates.
  void mouse(kxInt32 type, int x, int y, kxUInt32 modifiers = 0, kxUInt32 buttons = kxMouseButton_Left);
  void click(int x, int y, kxUInt32 modifiers = 0);
  // Queues a press of the key for the focused widget.
  void key(kxInt32 code);
  // Runs one frame of the manager's loop.
  void frame();

  kxGuiManager* manager = nullptr;
  kxWidget* root = nullptr;
};

// A new row showing text in column 0, owned by the caller until inserted.
kxTreeWidgetElement* kxViewsRow(const char* text);
// Column 0 of each visible row, in display order, indented by one dot per level below 1.
std::vector<std::string> kxViewsVisible(kxTreeWidget* tree);
// Column 0 of each selected visible row.
std::vector<std::string> kxViewsSelectedRows(kxTreeWidget* tree);
// A new node of the class named name (owned by the caller until added to a model).
kxModelNode* kxViewsNode(const char* name, bool group = false);
// The names of the model's selection, in order.
std::vector<std::string> kxViewsSelection(kxBaseModel* model);
// The name of a node.
std::string kxViewsName(kxModelNode* node);
