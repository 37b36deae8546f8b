// The model tool bar, the compound panel and the combo selector: objects are created, duplicated
// and deleted through buttons clicked in the GUI manager, and the panel's count and inner view
// follow the model.
#include <fstream>

#include "kxTestTempTree.h"
#include "kxAction.h"
#include "kxControls.h"
#include "kxLabel.h"
#include "kxListView.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMenu.h"
#include "kxMenuItemMap.h"
#include "kxModel.h"
#include "kxModelComboSelector.h"
#include "kxModelCompoundView.h"
#include "kxModelControlView.h"
#include "kxModelListViewSelector.h"
#include "kxReference.h"
#include "kxSignal.h"
#include "kxString.h"
#include "kxStringSet.h"
#include "kxToolBar.h"
#include "kxToolButton.h"
#include "kxViewsTestKit.h"
#include "kxi18n.h"

// Records the alias each of the tool bar's two signals carries, in order.
#define kxViewsTestAliases_METHODS(X, C)
// A signal receiver whose only state is `heard`, a pointer that SetUp aims at the fixture's own
// vector, so each test reads what the tool bar said straight from `heard`.
struct kxViewsTestAliases : kxSigSlot {
  KX_MEMBERS(kxViewsTestAliases, kxSigSlot)
  std::vector<std::string>* heard;
};
KX_CLASS(kxViewsTestAliases)
KX_DEFINE_CLASS(kxViewsTestAliases)

namespace {

using ModelControlViewNames = std::vector<std::string>;

// The number of connections receiver has on the sender's signal.
kxInt32 connections(kxSigSlot* sender, const char* signal, kxSigSlot* receiver) {
  // Tests use this count to show that binding the same model twice leaves one connection, not two,
  // and that unbinding or switching models leaves none.
  return kxSigSlot_connectionCount(sender, signal, receiver);
}

// A (child A1) and B in a model; the tool bar under test is bound by each test.
class ModelTools : public kxViewsTest {
 protected:
  // kxViewsTestGroup is registered with the class engine before any test names it as an
  // instantiable class; the menu test later checks the made node casts to that class. The model
  // starts as A with child A1, then B, so names() yields "A", "A1", "B".
  void SetUp() override {
    kxViewsTest::SetUp();
    kxClassEngine<kxViewsTestGroup>::ensureRegistered();
    model = newModel();
    a = kxViewsNode("A");
    b = kxViewsNode("B");
    kxBaseModel_addObject(model, a, true);
    kxBaseModel_addChildObject(model, a, kxViewsNode("A1"), true);
    kxBaseModel_addObject(model, b, true);
    // The receiver exists before showTools connects it, and TearDown releases it before the model.
    aliases = kxViewsTestAliases_ctor(nullptr, true);
    aliases->heard = &heard;
  }
  void TearDown() override {
    kxOOP_release(aliases);
    kxOOP_release(model);
    kxViewsTest::TearDown();
  }
  // A model held by the test.
  static kxModel* newModel() {
    // The extra reference keeps the model alive for the whole test, whatever views bound to it do
    // with theirs.
    kxModel* made = kxModel_ctor(nullptr, true);
    kxBaseClass_ref(made);
    return made;
  }
  // Each of the two signals is connected under its own name as the slot name, so making one object
  // records two entries, one per signal, in the order emitted.
  kxModelControlView* showTools() {
    kxModelControlView* tools = kxModelControlView_ctor(nullptr, true);
    show(tools, {0, 0, 200, 30});
    for (const char* signal : {"sigNewObjectBeingAdded", "sigNewObjectAdded"}) {
      kxSigSlot_connect(
          tools, signal, aliases, signal,
          +[](kxViewsTestAliases* self, const char* alias) { self->heard->push_back(alias); });
    }
    return tools;
  }
  // Clicks the centre of a widget shown under the main widget.
  void clickOn(kxWidget* widget) {
    // Clicks the middle of the widget's own rect from its absolute position; a widget at (10, 4)
    // sized 24 x 22 is clicked at (22, 15).
    kxPoint at = kxWidget_getAbsolutePos(widget);
    click(at.x + widget->rect.w / 2, at.y + widget->rect.h / 2);
  }
  // The tool bar's button i: 0 new object, 1 duplicate, 2 delete.
  static kxWidget* button(kxModelControlView* tools, kxInt32 i) {
    // The bar's children are kxTree pointers, so each is cast through kxBaseClass to reach
    // kxWidget; the index follows the bar's child order.
    return static_cast<kxWidget*>(static_cast<kxBaseClass*>(kxTree_getChildAt(tools->toolBar, i)));
  }
  // Names come in the model's node order, so duplicates and new objects show at the end.
  ModelControlViewNames names() {
    ModelControlViewNames out;
    for (kxModelNode* node : kxBaseModel_nodes(model)) out.push_back(kxViewsName(node));
    return out;
  }

  kxModel* model = nullptr;
  kxModelNode *a = nullptr, *b = nullptr;
  kxViewsTestAliases* aliases = nullptr;
  std::vector<std::string> heard;
};

// Duplicating A copies its child A1 as well, yet only "Copy of A" ends up selected; deleting that
// selection removes both copies. Neither duplicate nor delete emits the new-object signals, so
// nothing is heard.
TEST_F(ModelTools, WithoutInstantiableClassesOnlyDuplicateAndDeleteShowAndAct) {
  kxModelControlView* tools = showTools();
  EXPECT_FALSE(kxWidget_isVisible(tools->newObjectButton));
  clickOn(button(tools, 1));  // no model: nothing happens
  kxBaseView_setViewModel(tools, model);
  frame();
  EXPECT_FALSE(kxWidget_isVisible(tools->newObjectButton));
  kxBaseModel_addObjectSelection(model, a);
  clickOn(button(tools, 1));
  EXPECT_EQ(names(), (ModelControlViewNames{"A", "A1", "B", "Copy of A", "Copy of A1"}));
  EXPECT_EQ(kxViewsSelection(model), (ModelControlViewNames{"Copy of A"}));
  clickOn(button(tools, 2));
  EXPECT_EQ(names(), (ModelControlViewNames{"A", "A1", "B"}));
  EXPECT_TRUE(heard.empty());
}

// B is selected first so the test can see that creating an object replaces the old selection
// rather than adding to it.
TEST_F(ModelTools, OneClassGivesAPlainButtonAndTheNewObjectBecomesTheSoleSelection) {
  kxModelControlView* tools = showTools();
  kxBaseView_setViewModel(tools, model);
  kxBaseModel_addObjectSelection(model, b);
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestItem");
  frame();
  kxAction* action = kxToolButton_getDefaultAction(tools->newObjectButton);
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(kxWidget_isVisible(tools->newObjectButton));
  EXPECT_EQ(kxToolButton_getMenu(tools->newObjectButton), nullptr);
  EXPECT_STREQ(kxString_get(kxBaseElement_getText(action)), "kxViewsTestItem");
  // The button shows the same image as its default action, and the action's text is the class
  // name.
  EXPECT_EQ(kxBaseElement_getImage(action), kxBaseButton_getImage(tools->newObjectButton));
  kxViewsTestCounter* said = kxViewsCount(model, "sigObjectsSelectionChanged");
  clickOn(tools->newObjectButton);
  ASSERT_EQ(kxBaseModel_getObjectsCount(model), 4);
  kxModelNode* made = kxBaseModel_nodes(model).back();
  EXPECT_EQ(kxViewsSelection(model), (ModelControlViewNames{kxViewsName(made)}));
  // rfind with position 0 checks a prefix: the new object's name starts with the class name and a
  // space.
  EXPECT_EQ(kxViewsName(made).rfind("kxViewsTestItem ", 0), 0u);
  EXPECT_EQ(heard, (ModelControlViewNames{"kxViewsTestItem", "kxViewsTestItem"}));
  EXPECT_EQ(said->count, 2);  // cleared, then the new object
  kxOOP_release(said);
}

// With two registered classes, the default action is dropped and a menu holds one action per class
// in registration order, so index 1 is kxViewsTestGroup.
TEST_F(ModelTools, ASecondClassTurnsTheButtonIntoAMenuWhoseEntriesCreateObjects) {
  kxModelControlView* tools = showTools();
  kxBaseView_setViewModel(tools, model);
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestItem");
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestGroup");
  frame();
  EXPECT_EQ(kxToolButton_getDefaultAction(tools->newObjectButton), nullptr);
  kxMenu* menu = kxToolButton_getMenu(tools->newObjectButton);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(kxWidget_getNumActions(menu), 2);
  clickOn(tools->newObjectButton);  // opens the menu
  ASSERT_EQ(kxMenu_getCurrentMenu(), menu);
  frame();
  kxAction* group = static_cast<kxAction*>(kxList_getAt(menu->actions, 1));
  EXPECT_STREQ(kxString_get(kxBaseElement_getText(group)), "kxViewsTestGroup");
  const kxRect* r = kxMenuItemMap_getRect(menu->itemMap, group);
  ASSERT_NE(r, nullptr);
  kxPoint at = kxWidget_getAbsolutePos(menu);
  // Item rects are relative to the menu, so the menu's absolute position is added before clicking
  // the item's centre.
  click(at.x + r->x + r->w / 2, at.y + r->y + r->h / 2);
  ASSERT_EQ(kxBaseModel_getObjectsCount(model), 4);
  kxModelNode* made = kxBaseModel_nodes(model).back();
  EXPECT_TRUE(kxOOP_cast<kxViewsTestGroup>(made));
  EXPECT_EQ(kxViewsSelection(model), (ModelControlViewNames{kxViewsName(made)}));
  EXPECT_EQ(heard, (ModelControlViewNames{"kxViewsTestGroup", "kxViewsTestGroup"}));
}

// Rebinding to another model must disconnect the first model's class-added signal: a class
// registered there afterwards no longer shows the button, while one registered on the new model
// does.
TEST_F(ModelTools, AnotherModelStopsFollowingTheFirstModelsClasses) {
  kxModelControlView* tools = showTools();
  kxBaseView_setViewModel(tools, model);
  kxModel* other = newModel();
  kxBaseView_setViewModel(tools, other);
  EXPECT_EQ(connections(model, "sigNewInstantiableClassAdded", tools), 0);
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestItem");
  EXPECT_FALSE(kxWidget_isVisible(tools->newObjectButton));
  kxBaseModel_registerNewInstantiableClass(other, "kxViewsTestItem");
  EXPECT_TRUE(kxWidget_isVisible(tools->newObjectButton));
  // Binding the already bound model again must not add a second connection.
  kxBaseView_setViewModel(tools, other);
  EXPECT_EQ(connections(other, "sigNewInstantiableClassAdded", tools), 1);
  kxOOP_release(other);
}

// A receiver that unbinds the tool bar and rebuilds its menu (releasing the action being run)
// before the object is made: nothing is made, nothing dangles, and the second signal still comes.
TEST_F(ModelTools, ReceiversMayUnbindTheBarWhileAnObjectIsBeingMade) {
  // The receiver registers a second class, which turns the button into a menu and releases the
  // action being run, then unbinds the view. The click must then make nothing, still deliver both
  // signals, and leave the rebuilt menu in place.
  kxModelControlView* tools = showTools();
  kxBaseView_setViewModel(tools, model);
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestItem");
  kxSigSlot_connect(
      tools, "sigNewObjectBeingAdded", tools, "unbind", +[](kxModelControlView* self, const char*) {
        kxBaseModel_registerNewInstantiableClass(kxBaseView_getViewModel(self), "kxViewsTestGroup");
        kxBaseView_setViewModel(self, nullptr);
      });
  frame();
  clickOn(tools->newObjectButton);
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 3);
  EXPECT_EQ(heard, (ModelControlViewNames{"kxViewsTestItem", "kxViewsTestItem"}));
  EXPECT_NE(kxToolButton_getMenu(tools->newObjectButton), nullptr);
}

// Three actions the slot must ignore: one with no "_newobjectclass" property, one whose property
// holds an integer rather than text, and a null action. None of them creates an object or emits a
// signal.
TEST_F(ModelTools, AnActionWithoutAClassTextMakesNothing) {
  kxModelControlView* tools = showTools();
  kxBaseView_setViewModel(tools, model);
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestItem");
  kxAction* bare = kxAction_ctor(nullptr, true);
  kxAction* number = kxAction_ctor(nullptr, true);
  kxInt32 seven = 7;
  ASSERT_TRUE(kxControls_setProperty<kxIntPropertyType>(number, "_newobjectclass", "kxInt", &seven));
  for (kxAction* action : {bare, number, static_cast<kxAction*>(nullptr)})
    kxModelControlView_slotNewObjectActivated(tools, action);
  EXPECT_EQ(kxBaseModel_getObjectsCount(model), 3);
  EXPECT_TRUE(heard.empty());
  kxOOP_release(bare);
  kxOOP_release(number);
}

// An action added to the view counts once on the view and is also added to the bar, which then
// holds three actions and four children.
TEST_F(ModelTools, AddedActionsJoinTheViewAndTheBar) {
  kxModelControlView* tools = showTools();
  kxAction* extra = kxAction_ctor(nullptr, true);
  kxWidget_addAction(tools, extra);
  EXPECT_EQ(kxWidget_getNumActions(tools), 1);
  EXPECT_EQ(kxWidget_getNumActions(tools->toolBar), 3);
  EXPECT_EQ(kxTree_getChildCount(tools->toolBar), 4);
}

// ---- the compound panel ---------------------------------------------------------------------------

TEST_F(ModelTools, ThePanelCountsObjectsAndItsInnerViewKeepsItsOwnModel) {
  // The panel is built by class name, so this also checks that kxModelCompoundView is registered
  // for creation by name.
  auto* panel = kxOOP_cast<kxModelCompoundView>(kxOOP_newFromName("kxModelCompoundView"));
  ASSERT_NE(panel, nullptr);
  show(panel, {0, 0, 300, 250});
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), "Number of objects: 0");
  ASSERT_NE(kxModelCompoundView_innerView(panel), nullptr);
  // The model goes to the panel's control view but not to its inner view, which keeps its own
  // model (none here). The count label follows removals, and setting the same model again keeps a
  // single group-changed connection.
  kxBaseView_setViewModel(panel, model);
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), "Number of objects: 3");
  EXPECT_EQ(kxBaseView_getViewModel(panel->controlView), model);
  EXPECT_EQ(kxBaseView_getViewModel(kxModelCompoundView_innerView(panel)), nullptr);
  kxBaseModel_removeObject(model, b, true);
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), "Number of objects: 2");
  kxBaseView_setViewModel(panel, model);
  EXPECT_EQ(connections(model, "sigObjectsGroupChanged", panel), 1);

  kxListView* list = kxListView_ctor(nullptr, true);
  // A newly set inner view is given the panel's current model, so the list shows the two objects
  // left after B was removed.
  kxModelCompoundView_setView(panel, list);
  EXPECT_EQ(kxModelCompoundView_innerView(panel), static_cast<kxBaseView*>(list));
  EXPECT_EQ(kxListWidget_getCount(list->listWidget), 2);
  kxModel* other = newModel();
  // Switching the panel's model leaves the inner list on the old one, drops the panel's connection
  // to it, and recounts against the new empty model.
  kxBaseView_setViewModel(panel, other);
  EXPECT_EQ(kxBaseView_getViewModel(list), model);
  EXPECT_EQ(connections(model, "sigObjectsGroupChanged", panel), 0);
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), "Number of objects: 0");
  kxOOP_release(other);
}

TEST_F(ModelTools, SettingTheInnerViewAgainOrToNullLeavesNoDanglingView) {
  kxModelCompoundView* panel = kxModelCompoundView_ctor(nullptr, true);
  show(panel, {0, 0, 300, 250});
  kxBaseView_setViewModel(panel, model);
  kxListView* list = kxListView_ctor(nullptr, true);
  // Setting the same view twice must not reparent or duplicate it. Passing the panel itself or its
  // control view is refused, and the list stays the inner view.
  kxModelCompoundView_setView(panel, list);
  kxModelCompoundView_setView(panel, list);
  EXPECT_EQ(kxModelCompoundView_innerView(panel), static_cast<kxBaseView*>(list));
  EXPECT_EQ(kxTree_getParent(list), static_cast<kxTree*>(panel));
  kxModelCompoundView_setView(panel, panel);
  kxModelCompoundView_setView(panel, panel->controlView);
  EXPECT_EQ(kxModelCompoundView_innerView(panel), static_cast<kxBaseView*>(list));
  // The extra reference keeps the list alive once the panel lets go of it on the null set, so the
  // test can check its parent is cleared before releasing it.
  kxBaseClass_ref(list);
  kxModelCompoundView_setView(panel, nullptr);
  EXPECT_EQ(kxModelCompoundView_innerView(panel), nullptr);
  EXPECT_EQ(kxTree_getParent(list), nullptr);
  kxOOP_release(list);
  frame();
}

// The routing of a whole panel: a new object made with the tool bar shows as the list's only
// selected row, and Delete in the list removes it again.
TEST_F(ModelTools, ANewObjectFromThePanelIsTheListsSelectedRow) {
  // The whole chain is exercised: the control view's button creates the object, the model selects
  // it, and the list widget mirrors that selection with the node as the element's data.
  kxModelCompoundView* panel = kxModelCompoundView_ctor(nullptr, true);
  show(panel, {0, 0, 300, 250});
  kxBaseView_setViewModel(panel, model);
  kxListView* list = kxListView_ctor(nullptr, true);
  kxModelCompoundView_setView(panel, list);
  kxBaseModel_registerNewInstantiableClass(model, "kxViewsTestItem");
  frame();
  clickOn(panel->controlView->newObjectButton);
  kxPtrList* selected = kxPtrList_ctor(nullptr, true);
  kxListWidget_getSelectedElements(list->listWidget, selected);
  ASSERT_EQ(selected->count, 1);
  kxModelNode* made = kxBaseModel_nodes(model).back();
  EXPECT_EQ(kxBaseElement_getData(static_cast<kxBaseElement*>(selected->first->data)), made);
  kxOOP_release(selected);
  EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), "Number of objects: 4");
}

// Writes the Italian table of the module "kestrix" holding one pair.
void writeTranslation(const std::string& key, const std::string& value) {
  // Each string is written as a four-byte big-endian length that counts the terminating NUL, then
  // the bytes and the NUL. "it", for example, gives 0,0,0,3 then 'i','t',0. Only the low two bytes
  // carry the length.
  std::ofstream out(kxTest_translationRoot().folder("locale/it") + "/kestrix.kxo", std::ios::binary);
  auto text = [&](const std::string& t) {
    const char size[] = {0, 0, static_cast<char>((t.size() + 1) >> 8), static_cast<char>(t.size() + 1)};
    out.write(size, 4);
    out.write(t.c_str(), static_cast<std::streamsize>(t.size() + 1));
  };
  // The header is the module name, the language name and its code; then the value 1 is written in
  // the same four-byte form, followed by the key and its translation.
  for (const char* field : {"kestrix", "Italiano", "it"}) text(field);
  out.write("\0\0\0\1", 4);
  text(key);
  text(value);
}

// A translated count format is used only when it asks for the one number the panel gives.
TEST_F(ModelTools, TheCountFollowsATranslationThatAsksForOneNumberOnly) {
  kxModelCompoundView* panel = kxModelCompoundView_ctor(nullptr, true);
  show(panel, {0, 0, 300, 250});
  kxi18n_initLocaleEnv(kxTest_translationRoot().root().c_str());
  const std::pair<const char*, const char*> cases[] = {{"Oggetti: %d", "Oggetti: 3"},
                                                       {"Oggetti: %s", "Number of objects: 3"},
                                                       {"%d di %d", "Number of objects: 3"},
                                                       {"Oggetti: %d%%", "Oggetti: 3%"}};
  // Each round rewrites the table, reloads the locale and module, and rebinds the model so the
  // label is formatted anew. A single %d is accepted and %% prints as %; %s or two %d fall back to
  // the English text.
  for (auto [translation, shown] : cases) {
    writeTranslation("Number of objects: %d", translation);
    kxi18n_setLocale("it");
    kxi18n_init("kestrix");
    kxBaseView_setViewModel(panel, nullptr);
    kxBaseView_setViewModel(panel, model);
    EXPECT_STREQ(kxString_get(kxLabel_getText(panel->countLabel)), shown) << translation;
  }
  kxi18n_free();
}

// ---- the combo selector ---------------------------------------------------------------------------

TEST_F(ModelTools, TheComboSelectorHandsTheModelToBothParts) {
  // The selector is also built by name, and the first call without groups is followed by one with
  // the same model, so the connection count checks that repeating the call does not stack
  // connections.
  auto* combo = kxOOP_cast<kxModelComboSelector>(kxOOP_newFromName("kxModelComboSelector"));
  ASSERT_NE(combo, nullptr);
  show(combo, {0, 0, 300, 30});
  kxStringSet* groups = kxStringSet_ctor(nullptr, true);
  kxSet_push(groups, kxString_newString("kxViewsTestGroup"));
  kxModelNode* g = kxViewsNode("G", true);
  kxBaseModel_addObject(model, g, true);
  kxModelComboSelector_setHandledModelAndClasses(combo, model, "kxListView", "", "", nullptr);
  kxModelComboSelector_setHandledModelAndClasses(combo, model, "kxListView", "", "", groups);
  EXPECT_EQ(kxBaseView_getViewModel(combo->controlView), model);
  EXPECT_EQ(connections(model, "sigObjectsSelectionChanged", combo->controlView), 1);
  // With the group class handled, G appears at index 1 of the selector and no node follows at
  // index 2.
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(combo->selector, 1), g);
  EXPECT_EQ(kxModelListViewSelector_getNodeAt(combo->selector, 2), nullptr);
  // A null model unbinds the control view, drops its selection connection and clears the
  // selector's model reference.
  kxModelComboSelector_setHandledModelAndClasses(combo, nullptr, "kxListView", "", "", nullptr);
  EXPECT_EQ(kxBaseView_getViewModel(combo->controlView), nullptr);
  EXPECT_EQ(connections(model, "sigObjectsSelectionChanged", combo->controlView), 0);
  EXPECT_EQ(kxReference_getPtr(combo->selector->modelHolder), nullptr);
  kxOOP_release(groups);
}

}  // namespace
