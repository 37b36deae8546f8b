// Which of the model's signals each operation emits, in order.
#include <functional>

#include "kxModelsTestKit.h"
#include "kxStringSet.h"

namespace {

// A model holding a{b}, c, with b selected, heard on all its signals.
struct SignalWorld {
  // Each case builds its own world, so signals and objects from one case never reach the next; the
  // model is released in the destructor.
  kxModel* model = kxModel_ctor(nullptr, true);
  kxTestItem* a = kxTestNewItem("a", 201);
  kxTestItem* b = kxTestNewItem("b", 202);
  kxTestItem* c = kxTestNewItem("c", 203);
  // Records the names of the signals it hears; take() hands them over, and cases also call it to
  // drop what their own setup emitted.
  kxTestSignals signals;

  SignalWorld() {
    kxTree_addChild(a, b);
    kxBaseModel_addObject(model, a, true);
    kxBaseModel_addObject(model, c, true);
    kxBaseModel_addObjectSelection(model, b);
    // Listening starts only after the objects and b's selection are in place, so the setup's own
    // signals are not in what a case takes.
    signals.listenToModel(model);
  }
  ~SignalWorld() { kxOOP_release(model); }
};

// One row: a label streamed with a failure, the operation run on a fresh world, and the exact
// signal names in emission order; an empty list means the operation must stay silent.
struct SignalCase {
  const char* operation;
  std::function<void(SignalWorld&)> run;
  std::vector<std::string> expected;
};

// Names that repeat across many expected lists get short aliases; signals seen in one row are
// spelled inline.
const char* const Added = "sigObjectAdded";
const char* const Removed = "sigObjectRemoved";
const char* const Group = "sigObjectsGroupChanged";
const char* const SelAdded = "sigObjectSelectionAdded";
const char* const SelRemoved = "sigObjectSelectionRemoved";
const char* const Cleared = "sigObjectsSelectionCleared";
const char* const SelChanged = "sigObjectsSelectionChanged";
const char* const Root = "sigCurrentRootObjectChanged";

std::vector<SignalCase> cases() {
  // The world holds a, b and c with only b selected, which fixes the counts below: selectAll and
  // the inversion each expect two additions, re-selecting b expects nothing, and removing all
  // objects expects no per-object Removed.
  return {
      {"addObject of a node with a child",
       [](SignalWorld& w) {
         // A node e with one child f, added recursively: the expected list holds an Added and a
         // Group for each of the two nodes.
         kxTestItem* e = kxTestNewItem("e");
         kxTree_addChild(e, kxTestNewItem("f"));
         kxBaseModel_addObject(w.model, e, true);
       },
       {Added, Group, Added, Group}},
      {"addObject without recursion", [](SignalWorld& w) { kxBaseModel_addObject(w.model, kxTestNewItem("e"), false); },
       {Added, Group}},
      {"removeObject of an unselected leaf", [](SignalWorld& w) { kxBaseModel_removeObject(w.model, w.c, true); },
       {Removed, Group}},
      {"removeObject of the current root",
       [](SignalWorld& w) {
         // Making c the current root first and dropping that signal means the Root in the
         // expectation comes from the removal itself, between Removed and Group.
         kxBaseModel_setCurrentRootObject(w.model, w.c);
         w.signals.take();
         kxBaseModel_removeObject(w.model, w.c, true);
       },
       {Removed, Root, Group}},
      {"removeSelectedObjects", [](SignalWorld& w) { kxBaseModel_removeSelectedObjects(w.model); },
       {"sigBeginRemovingSelectedObjects", Removed, "sigSelectedObjectsRemoved", Group}},
      {"removeSelectedObjects with nothing selected",
       [](SignalWorld& w) {
         // Clearing first and taking its signals leaves an empty selection; the empty expectation
         // means not even the begin signal of a selected-objects removal is sent.
         kxBaseModel_clearObjectSelection(w.model);
         w.signals.take();
         kxBaseModel_removeSelectedObjects(w.model);
       },
       {}},
      {"removeAllObjects", [](SignalWorld& w) { kxBaseModel_removeAllObjects(w.model); },
       {"sigBeginRemovingAllObjects", Root, "sigAllObjectsRemoved", Group}},
      {"changeParent", [](SignalWorld& w) { kxBaseModel_changeParent(w.model, w.c, nullptr, w.b); },
       {"sigBeginParentChanging", "sigEndParentChanging", "sigParentChanged"}},
      {"registerNewInstantiableClass",
       [](SignalWorld& w) { kxBaseModel_registerNewInstantiableClass(w.model, "kxTestItem"); },
       {"sigNewInstantiableClassAdded"}},
      {"resolveObjectsLinks", [](SignalWorld& w) { kxBaseModel_resolveObjectsLinks(w.model); },
       {"sigBeginResolveObjectsLinks", "sigEndResolveObjectsLinks"}},
      {"addObjectSelection", [](SignalWorld& w) { kxBaseModel_addObjectSelection(w.model, w.c); },
       {SelAdded, SelChanged}},
      {"addObjectSelection of a selected object", [](SignalWorld& w) { kxBaseModel_addObjectSelection(w.model, w.b); },
       {}},
      {"removeObjectSelection", [](SignalWorld& w) { kxBaseModel_removeObjectSelection(w.model, w.b); },
       {SelRemoved, SelChanged}},
      {"clearObjectSelection", [](SignalWorld& w) { kxBaseModel_clearObjectSelection(w.model); }, {Cleared, SelChanged}},
      {"selectAll", [](SignalWorld& w) { kxBaseModel_selectAll(w.model); }, {SelAdded, SelAdded, SelChanged}},
      {"invertObjectSelection", [](SignalWorld& w) { kxBaseModel_invertObjectSelection(w.model); },
       {Cleared, SelChanged, SelAdded, SelAdded, SelChanged}},
      {"selectByName", [](SignalWorld& w) { kxBaseModel_selectByName(w.model, kxString_newString("c")); },
       {Cleared, SelChanged, SelAdded, SelChanged}},
      {"selectByName of no name", [](SignalWorld& w) { kxBaseModel_selectByName(w.model, kxString_newString("x")); }, {}},
      {"setSelectionFilterActive", [](SignalWorld& w) { kxBaseModel_setSelectionFilterActive(w.model, true); },
       {"sigSelectionFilterChanged"}},
      {"setSelectionFilter", [](SignalWorld& w) { kxBaseModel_setSelectionFilter(w.model, nullptr); },
       {"sigSelectionFilterChanged"}},
      {"setCurrentRootObject", [](SignalWorld& w) { kxBaseModel_setCurrentRootObject(w.model, w.a); }, {Root}},
      {"setRootObject", [](SignalWorld& w) { kxBaseModel_setRootObject(w.model, kxTestNewItem("top")); },
       {Root, "sigRootObjectChanged"}},
      {"loop without a deferred update", [](SignalWorld& w) { kxBaseModel_loop(w.model); },
       {"sigBeginLoop", "sigEndLoop"}},
      {"loop after three deferred updates, twice",
       [](SignalWorld& w) {
         // Three posts before one loop yield a single sigModelChanged inside it; the second loop
         // finds nothing pending and sends only its begin and end.
         for (int i = 0; i < 3; ++i) kxBaseModel_postDeferredUpdate(w.model);
         kxBaseModel_loop(w.model);
         kxBaseModel_loop(w.model);
       },
       {"sigBeginLoop", "sigModelChanged", "sigEndLoop", "sigBeginLoop", "sigEndLoop"}},
      {"loop under the lock, then unlocked",
       [](SignalWorld& w) {
         // setLock is expected to return false on locking and true on unlocking; the expectation
         // holds one loop's signals only, so the locked loop emits nothing, while modelChanged
         // stays set for the unlocked loop to act on.
         kxBaseModel_postDeferredUpdate(w.model);
         EXPECT_FALSE(kxBaseModel_setLock(w.model, true));
         kxBaseModel_loop(w.model);
         EXPECT_TRUE(w.model->modelChanged);
         EXPECT_TRUE(kxBaseModel_setLock(w.model, false));
         kxBaseModel_loop(w.model);
       },
       {"sigBeginLoop", "sigModelChanged", "sigEndLoop"}},
      {"read of a written model into an empty one",
       [](SignalWorld& w) {
         // The world's model (a{b}, c with b selected) is written to memory and read from the
         // rewound stream into a fresh model heard by the same recorder: an Added and a Group for
         // each of the three nodes, then the one restored selection, all inside the read's begin
         // and end.
         kxModelsMemory memory;
         kxBaseClass_writeObject(w.model, memory.stream);
         kxBaseStream_goToBegin(memory.stream);
         kxModel* other = kxModel_ctor(nullptr, true);
         w.signals.listenToModel(other);
         kxBaseClass_readObject(other, memory.stream);
         kxOOP_release(other);
       },
       {"sigBeginRead", Added, Group, Added, Group, Added, Group, SelAdded, SelChanged, "sigEndRead"}},
  };
}

}  // namespace

using ModelSignals = kxModelsTest;

// A fresh world per case keeps the cases independent; the operation label names the failing row.
TEST_F(ModelSignals, EachOperationEmitsItsSignalsInOrder) {
  for (const SignalCase& c : cases()) {
    SignalWorld world;
    c.run(world);
    EXPECT_EQ(world.signals.take(), c.expected) << c.operation;
  }
}
