/*
 * Tests the class registry: when and in what order classes register, how each record's method
 * table is laid out and inherited, lookups and creation by name with their failure cases, aliases,
 * unregistration, rerouting a method by signature, and the logging of abstract or unset methods.
 * Several tests skip their body when kxTest_ranInFreshProcess() answers true, because they depend
 * on a registry that has not seen, or will not see again, the test classes. The helpers read the
 * registry's linked list, a record's subclass names and a record's method table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kxStdAllocator.h"
#include "kxTestClasses.h"
#include "kxTestFreshProcess.h"

namespace {

std::vector<std::string> registeredNames() {
  std::vector<std::string> names;
  // Walks the registry list from its head, so the names come out in list order.
  for (kxClassItem* node = kxOOP_getClasseslist(); node; node = node->next) names.push_back(node->classRecord->name);
  return names;
}

std::vector<std::string> subclassesOf(const kxClassRecord& record) {
  // Built from subclassCount names in the record's array; a count of zero gives an empty vector.
  return {record.subclassNames, record.subclassNames + record.subclassCount};
}

kxMethodSignature* entry(kxClassRecord* record, const char* method) {
  // Searches only the record's own signatureCount entries and answers null when the method is
  // absent, which callers check before dereferencing.
  return kx_findFunctionSignature(method, record->signatureCount, record->signatures);
}

}  // namespace

TEST(ClassRegistry, FirstConstructionRegistersAncestorsRootFirst) {
  if (kxTest_ranInFreshProcess()) return;  // needs a registry that has not seen the classes
  // No class has been registered before the first construction in this process.
  EXPECT_EQ(kxOOP_getClassesCount(), 0);
  kxTestSquare* square = kxTestSquare_ctor(nullptr, true);
  // The second construction must add nothing, as the three-name list below shows.
  kxTestSquare* another = kxTestSquare_ctor(nullptr, true);

  // Registering root first and then reading Square, Shape, Base means the newest class sits at the
  // head of the list.
  EXPECT_EQ(registeredNames(), (std::vector<std::string>{"kxTestSquare", "kxTestShape", "kxBaseClass"}));
  EXPECT_EQ(subclassesOf(kxTestShapeClass_Inst), std::vector<std::string>{"kxTestSquare"});
  EXPECT_EQ(subclassesOf(kxBaseClassClass_Inst), std::vector<std::string>{"kxTestShape"});
  EXPECT_EQ(kxTestSquareClass_Inst.parent, &kxTestShapeClass_Inst);
  EXPECT_EQ(kxBaseClassClass_Inst.parent, nullptr);
  EXPECT_EQ(kxTestSquareClass_Inst.instanceSize, sizeof(kxTestSquare));
  EXPECT_EQ(kxTestSquareClass_Inst.version, 1u);
  EXPECT_EQ(square->classRecord, &kxTestSquareClass_Inst);
  // A newly constructed object starts unreferenced.
  EXPECT_EQ(square->refCount, 0u);
  EXPECT_EQ(square->side, 3);  // the parent's create ran through the chain
  kxOOP_release(square);
  kxOOP_release(another);
}

TEST(ClassRegistry, SiblingsAreListedOnceInRegistrationOrder) {
  if (kxTest_ranInFreshProcess()) return;  // needs a registry that has not seen the classes
  kxOOP_release(kxTestCircle_ctor(nullptr, true));
  kxOOP_release(kxTestSquare_ctor(nullptr, false));
  // Circle registers before Square under the same parent. Circle's second construction neither
  // lists it again nor runs class initialisation again, so classInits stays at 1.
  kxOOP_release(kxTestCircle_ctor(nullptr, true));
  EXPECT_EQ(subclassesOf(kxTestShapeClass_Inst), (std::vector<std::string>{"kxTestCircle", "kxTestSquare"}));
  EXPECT_EQ(kxTestCircleClass_Inst.version, 2u);
  EXPECT_EQ(kxTestCount.classInits, 1);
}

TEST(ClassRegistry, NewopRegistersWithoutCreate) {
  // newop alone is enough to register the class.
  kxTestShape* shape = kxTestShape_newop();
  EXPECT_TRUE(kxOOP_isClassRegistered("kxTestShape"));
  EXPECT_EQ(shape->refCount, 0u);
  shape->observerSet = nullptr;  // newop leaves the rest for clone or create to fill
  kxOOP_release(shape);
}

TEST(ClassRegistry, OverrideKeepsTheIntroducersPosition) {
  kxTestSquare* square = kxTestSquare_ctor(nullptr, true);
  auto* shapeVT = static_cast<kxTestShape_VT*>(kxTestShapeClass_Inst.vtable);
  auto* squareVT = static_cast<kxTestShape_VT*>(kxTestSquareClass_Inst.vtable);

  kxMethodSignature* own = entry(&kxTestSquareClass_Inst, "area");
  kxMethodSignature* parents = entry(&kxTestShapeClass_Inst, "area");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(parents, nullptr);
  // Square's area entry sits at the same index as Shape's and points at Square's own vtable slot,
  // which holds Square's function. An override therefore replaces the entry in place, and both
  // tables keep the same count.
  EXPECT_EQ(own->slot, &squareVT->area);
  EXPECT_EQ(parents->slot, &shapeVT->area);
  EXPECT_EQ(own - kxTestSquareClass_Inst.signatures, parents - kxTestShapeClass_Inst.signatures);
  EXPECT_EQ(own->function, kxErase(squareVT->area));
  EXPECT_EQ(parents->function, kxErase(&kxTestShape::area));
  EXPECT_EQ(kxTestSquareClass_Inst.signatureCount, kxTestShapeClass_Inst.signatureCount);

  // The square answers 9 with its default side of 3, while a plain shape answers 0 from the
  // shape's own implementation.
  EXPECT_EQ(kxTestShape_area(square), 9);
  kxTestShape* shape = kxTestShape_ctor(nullptr, true);
  EXPECT_EQ(kxTestShape_area(shape), 0);
  kxOOP_release(shape);
  kxOOP_release(square);
}

TEST(ClassRegistry, EveryTableStartsWithTheRootOperations) {
  kxOOP_release(kxTestSquare_ctor(nullptr, true));
  const char* expected[] = {
      "create", "assign", "clone", "destroy", "read",        "write",          "generateUid",     "setUid",
      "getUid", "ref",    "unRef", "dealloc", "getRefCount", "getObserverSet", "setUidChangedCb", "getUidChangedCb"};
  // The first 16 entries of every table are the root operations in a fixed order, so a given index
  // names the same operation in each class.
  for (kxClassRecord* record : {&kxBaseClassClass_Inst, &kxTestShapeClass_Inst, &kxTestSquareClass_Inst}) {
    // Asserted first so the loop below never reads past a shorter table.
    ASSERT_GE(record->signatureCount, 16) << record->name;
    for (int i = 0; i < 16; ++i) EXPECT_STREQ(record->signatures[i].methodName, expected[i]) << record->name;
  }
  // A placeholder the root leaves without an entry gets one where a subclass first fills it.
  EXPECT_STREQ(kxTestShapeClass_Inst.signatures[16].methodName, "isEqual");
  // area, introduced by the shape, follows the placeholder that the shape filled.
  EXPECT_STREQ(kxTestShapeClass_Inst.signatures[17].methodName, "area");
}

TEST(ClassRegistry, AClassWithoutSerializationHasItsOwnNullPair) {
  kxOOP_release(kxTestSquare_ctor(nullptr, true));
  auto* squareVT = kxTestSquareClass_Inst.vtable;
  auto* shapeVT = kxTestShapeClass_Inst.vtable;
  // Square declares no serialization, so its read and write slots hold its own null pair rather
  // than the shape's; both answer true whatever they are given.
  EXPECT_EQ(squareVT->read, &kxTestSquareNullRead);
  EXPECT_EQ(squareVT->write, &kxTestSquareNullWrite);
  EXPECT_NE(shapeVT->read, &kxTestShapeNullRead);
  // The Allocator slot likewise holds Square's own allocator function.
  EXPECT_EQ(squareVT->Allocator, &kxTestSquareAllocator);
  EXPECT_TRUE(kxTestSquareNullRead(nullptr, nullptr, 1));
  EXPECT_TRUE(kxTestSquareNullWrite(nullptr, nullptr));
}

TEST(ClassRegistry, StandardClassFunctions) {
  kxTestCircle* circle = kxTestCircle_ctor(nullptr, true);
  kxClassFunctions* table = kxTestShapeClass_Inst.classFunctions;
  // The shape's class functions answer for the object passed in: name and version are the
  // circle's. IsClass matches only the exact class, IsClassOf also accepts ancestors, and a null
  // object belongs to no class.
  EXPECT_STREQ(table->ClassName(&kxTestShapeClass_Inst, circle), "kxTestCircle");
  EXPECT_EQ(table->Version(&kxTestShapeClass_Inst, circle), 2u);
  EXPECT_TRUE(table->IsClass(&kxTestShapeClass_Inst, circle, "kxTestCircle"));
  EXPECT_FALSE(table->IsClass(&kxTestShapeClass_Inst, circle, "kxTestShape"));
  EXPECT_TRUE(table->IsClassOf(&kxTestShapeClass_Inst, circle, "kxBaseClass"));
  EXPECT_FALSE(table->IsClassOf(&kxTestShapeClass_Inst, circle, "kxTestSquare"));
  EXPECT_FALSE(table->IsClassOf(&kxTestShapeClass_Inst, nullptr, "kxBaseClass"));
  EXPECT_EQ(table->allocator, nullptr);
  EXPECT_EQ(kxBaseClass_getRefCount(circle), 0u);
  EXPECT_EQ(kxCT<kxTestCircle>()->instances(kxTestCircleClass_Instance()), 42);

  // newop from the circle's class functions gives an object whose record is the circle's; clone
  // fills it before release.
  kxBaseClass* made = kxTestCircleClass_Inst.classFunctions->newop();
  EXPECT_EQ(made->classRecord, &kxTestCircleClass_Inst);
  kxBaseClass_clone(circle, made);
  kxOOP_release(made);
  kxOOP_release(circle);
}

TEST(ClassRegistry, LookupsAndCreationByName) {
  kxOOP_release(kxTestSquare_ctor(nullptr, true));
  kxBaseClass* made = kxOOP_newFromName("kxTestSquare");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->classRecord, &kxTestSquareClass_Inst);
  // Creation by name runs create, as the default side of 3 shows.
  EXPECT_EQ(static_cast<kxTestSquare*>(made)->side, 3);
  kxOOP_release(made);

  // Null, empty and unknown names make every lookup, creation and alias call fail rather than
  // crash.
  for (const char* bad : {static_cast<const char*>(nullptr), "", "kxNoSuchClass"}) {
    EXPECT_EQ(kxOOP_newFromName(bad), nullptr);
    EXPECT_EQ(kxOOP_newClassInstance(bad), nullptr);
    EXPECT_EQ(kxOOP_findClass(bad), nullptr);
    EXPECT_EQ(kxOOP_findClassItem(bad), nullptr);
    EXPECT_FALSE(kxOOP_isClassRegistered(bad));
    EXPECT_FALSE(kxOOP_classExists(bad));
    EXPECT_FALSE(kxOOP_isClassOf(bad, "kxBaseClass"));
    EXPECT_FALSE(kxOOP_isClassOf("kxTestSquare", bad));
    EXPECT_FALSE(kxOOP_setClassAlias(bad, "x"));
  }
  // isClassOf(a, b) holds when b is a itself or one of its ancestors, never a descendant.
  EXPECT_TRUE(kxOOP_isClassOf("kxTestSquare", "kxTestShape"));
  EXPECT_TRUE(kxOOP_isClassOf("kxTestSquare", "kxTestSquare"));
  EXPECT_FALSE(kxOOP_isClassOf("kxTestShape", "kxTestSquare"));
  // The first argument is the derived record and the second the candidate base.
  EXPECT_TRUE(kxOOP_isBaseClass(&kxTestSquareClass_Inst, &kxBaseClassClass_Inst));
  EXPECT_FALSE(kxOOP_isBaseClass(&kxBaseClassClass_Inst, &kxTestSquareClass_Inst));
  EXPECT_TRUE(kxOOP_isSameClass(&kxTestShapeClass_Inst, kxOOP_findClass("kxTestShape")));
  EXPECT_EQ(kxOOP_getParentClass(&kxTestSquareClass_Inst), &kxTestShapeClass_Inst);
  EXPECT_FALSE(kxOOP_hasParentClass(&kxBaseClassClass_Inst));
  EXPECT_EQ(kxOOP_getClass(nullptr), nullptr);
  EXPECT_EQ(kxGetByteOrdering(), 0);
}

TEST(ClassRegistry, DuplicateNamesAreIgnored) {
  kxOOP_release(kxTestShape_ctor(nullptr, true));
  kxInt32 count = kxOOP_getClassesCount();
  static kxClassRecord impostor{};
  // Adding a second record under a taken name leaves the count unchanged and keeps the first
  // record reachable by that name.
  EXPECT_EQ(kxAddClass(&impostor, "kxTestShape", nullptr, nullptr), 1);
  EXPECT_EQ(kxOOP_getClassesCount(), count);
  EXPECT_EQ(kxOOP_findClass("kxTestShape"), &kxTestShapeClass_Inst);
}

TEST(ClassRegistry, AliasesAreCopiedAndCut) {
  kxOOP_release(kxTestShape_ctor(nullptr, true));
  EXPECT_TRUE(kxOOP_setClassAlias("kxTestShape", "Shape"));
  EXPECT_STREQ(kxTestShapeClass_Inst.alias, "Shape");
  // A null alias is refused and the earlier alias is kept.
  EXPECT_FALSE(kxOOP_setClassAlias("kxTestShape", nullptr));
  EXPECT_STREQ(kxTestShapeClass_Inst.alias, "Shape");

  std::string longAlias(400, 'a');
  // The call goes through the root's record but names the target class. The 400-character alias is
  // stored cut to 255 characters.
  EXPECT_TRUE(kxCT<kxBaseClass>()->setClassAlias(kxBaseClassClass_Instance(), "kxTestShape", longAlias.c_str()));
  EXPECT_EQ(std::strlen(kxTestShapeClass_Inst.alias), 255u);
}

TEST(ClassRegistry, FreeingAClassRunsItsHooksAndKeepsItConstructible) {
  if (kxTest_ranInFreshProcess()) return;  // a freed class is never registered again
  kxOOP_release(kxTestCircle_ctor(nullptr, true));
  kxInt32 count = kxOOP_getClassesCount();
  kxFreeClass("kxTestCircle");
  kxFreeClass("kxNoSuchClass");
  // Unknown and null names are ignored, so only the circle goes and the count drops by one.
  kxFreeClass(nullptr);
  EXPECT_EQ(kxOOP_getClassesCount(), count - 1);
  // Freeing runs the instance and class destroy hooks once each and empties the record's method
  // table.
  EXPECT_EQ(kxTestCount.instanceDestroys, 1);
  EXPECT_EQ(kxTestCount.classDestroys, 1);
  EXPECT_EQ(kxTestCircleClass_Inst.signatureCount, 0);
  EXPECT_EQ(kxTestCircleClass_Inst.signatures, nullptr);
  EXPECT_FALSE(kxOOP_isClassRegistered("kxTestCircle"));
  EXPECT_EQ(kxOOP_newFromName("kxTestCircle"), nullptr);

  // The ctor still builds a working circle after its class is freed, but it does not register the
  // class again.
  kxTestCircle* again = kxTestCircle_ctor(nullptr, true);
  EXPECT_EQ(kxTestShape_area(again), 0);
  EXPECT_FALSE(kxOOP_isClassRegistered("kxTestCircle"));
  kxOOP_release(again);
}

// Lookups by a record's own name pointer are remembered; they follow every unregistration and
// registration under that name.
TEST(ClassRegistry, LookupsByARecordsOwnNameFollowTheRegistry) {
  static const char name[] = "kxTestLookedUp";
  static kxClassFunctions functions{};
  static kxClassRecord first{};
  static kxClassRecord second{};
  // The borrowed table is filled only once the base class is registered.
  kxClassRecord* base = kxClassEngine<kxBaseClass>::registered();
  for (kxClassRecord* record : {&first, &second}) {
    record->name = name;
    record->vtable = base->vtable;
    record->classFunctions = &functions;
  }
  const std::string copy = name;
  ASSERT_EQ(kxAddClass(&first, name, nullptr, nullptr), 1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(kxOOP_findClass(name), &first);
  // An equal string at another address finds the same record as the record's own name pointer.
  EXPECT_EQ(kxOOP_findClass(copy.c_str()), &first);
  kxFreeClass(name);
  // After freeing, the pointer lookup must not answer the stale record; after re-adding, it finds
  // the new record, and freeing by an equal copy clears it again.
  EXPECT_EQ(kxOOP_findClass(name), nullptr);
  EXPECT_FALSE(kxOOP_isClassRegistered(copy.c_str()));
  ASSERT_EQ(kxAddClass(&second, name, nullptr, nullptr), 1);
  EXPECT_EQ(kxOOP_findClass(name), &second);
  kxFreeClass(copy.c_str());
  EXPECT_EQ(kxOOP_findClass(name), nullptr);
}

namespace {
// These replacements differ only in their factor, so the answer shows which one a slot holds: with
// side 3 they give 6 and 9.
kxInt32 doubledArea(kxTestShape* self) { return 2 * self->side; }
kxInt32 tripledArea(kxTestShape* self) { return 3 * self->side; }
}  // namespace

TEST(ClassRegistry, OverridingBySignature) {
  if (kxTest_ranInFreshProcess()) return;  // rewires the test class's slot for good
  kxTestSquare* square = kxTestSquare_ctor(nullptr, true);
  kxClassRecord* R = &kxTestSquareClass_Inst;
  kxFuncPtr current = kxErase(kxVT(square)->area);

  // Each of these calls answers null: one has a null name, one a null replacement, and one names a
  // current function the record does not hold.
  EXPECT_EQ(kxOOP_overrideFunctionSignatureByName(R, current, nullptr, kxErase(&doubledArea)), nullptr);
  EXPECT_EQ(kxOOP_overrideFunctionSignatureByName(R, current, "doubledArea", nullptr), nullptr);
  EXPECT_EQ(kxOOP_overrideFunctionSignatureByName(R, kxErase(&tripledArea), "x", kxErase(&doubledArea)), nullptr);

  // On success the entry takes the new function and name, so the square's area becomes 2 times 3,
  // which is 6.
  kxMethodSignature* routed = kxOOP_overrideFunctionSignatureByName(R, current, "doubledArea", kxErase(&doubledArea));
  ASSERT_NE(routed, nullptr);
  EXPECT_STREQ(routed->functionName, "doubledArea");
  EXPECT_EQ(routed->function, current);  // the entry remembers what it replaced
  EXPECT_EQ(kxTestShape_area(square), 6);
  EXPECT_EQ(kxOOP_getFunctionSignatureByName(R, "doubledArea"), routed);

  // Copy the shape's own entry back into the square.
  kxMethodSignature* copied =
      kxOOP_overrideFunctionSignature(R, current, &kxTestShapeClass_Inst, kxErase(&kxTestShape::area));
  ASSERT_NE(copied, nullptr);
  EXPECT_STREQ(copied->functionName, "area");
  // With the shape's entry copied back, area answers the shape's 0 again.
  EXPECT_EQ(kxTestShape_area(square), 0);
  // This answers null because tripledArea is not held in the shape's table.
  EXPECT_EQ(kxOOP_overrideFunctionSignature(R, current, &kxTestShapeClass_Inst, kxErase(&tripledArea)), nullptr);
  kxOOP_release(square);
}

TEST(ClassRegistry, AbstractCallsLogAndAnswerZero) {
  kxAllocator* abstract = kxAllocator_ctor(nullptr, true);
  testing::internal::CaptureStdout();
  // allocate and isLess have no implementation for a plain allocator, so each logs one error line
  // and answers null or false. HandleNullFuncPtr logs the method and class names plus a hint, and
  // answers 0.
  EXPECT_EQ(kxAllocator_allocate(abstract, 16), nullptr);
  EXPECT_FALSE(kxBaseClass_isLess(abstract, abstract));
  EXPECT_EQ(kxOOP_HandleNullFuncPtr(abstract, "paint"), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "kxog: kxOOP -> Error: Trying to call a virtual function member for class: kxAllocator\n"
            "kxog: kxOOP -> Error: Trying to call a virtual function member for class: kxAllocator\n"
            "kxog: kxOOP -> Error: Trying to call an uninitialized (NULL) function member: [paint] for class: "
            "[kxAllocator]\n"
            "kxog: kxOOP -> Hint: Probably a missed KX_OVERRIDE_METHOD in the classInit function\n");
  kxOOP_release(abstract);
}

TEST(ClassRegistry, StdAllocatorUsesTheSystemAllocator) {
  kxStdAllocator* allocator = kxStdAllocator_ctor(nullptr, true);
  void* block = kxAllocator_allocate(allocator, 8);
  ASSERT_NE(block, nullptr);
  // Growing the block from 8 to 64 bytes answers a block in which all 64 bytes can be written.
  block = kxAllocator_reallocate(allocator, block, 8, 64);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, 64);
  kxAllocator_deallocate(allocator, block);
  EXPECT_STREQ(kxStdAllocatorClass_Inst.parent->name, "kxAllocator");
  kxOOP_release(allocator);
}

// Lookups by name in a method table match whole names, copies as well as the stored texts, among
// names that share their first bytes or are empty.
TEST(ClassRegistry, MethodLookupMatchesWholeNamesOnly) {
  // The names are prefixes of one another, plus an empty one, so matching only on a shared
  // beginning would pick the wrong entry.
  const char* names[] = {"", "a", "ab", "abc", "abd", "b", "getX", "getY"};
  std::vector<kxMethodSignature> table;
  for (const char* name : names) table.push_back({name, name, nullptr, nullptr});
  const auto count = static_cast<kxInt32>(table.size());
  for (kxInt32 i = 0; i < count; ++i) {
    // A copy at another address forces the lookup to compare characters, not pointers.
    std::string copy = names[i];
    EXPECT_EQ(kx_findFunctionSignature(copy.c_str(), count, table.data()), &table[i]) << '"' << copy << '"';
  }
  // Each absent name is a prefix, an extension or a near miss of a stored name.
  for (const char* absent : {"ac", "abcd", "g", "getZ", "bb"}) {
    EXPECT_EQ(kx_findFunctionSignature(absent, count, table.data()), nullptr) << absent;
  }
  EXPECT_EQ(kx_findFunctionSignature(nullptr, count, table.data()), nullptr);
}
