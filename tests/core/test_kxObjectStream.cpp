#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "kxFloatSet.h"
#include "kxIntSet.h"
#include "kxPointerArrays.h"
#include "kxPtrSet.h"
#include "kxStringArray.h"
#include "kxStringSet.h"
#include "kxTestMemoryStream.h"
#include "kxUidSet.h"

namespace {

kxTestBytes streamBytes(std::initializer_list<kxTestBytes> parts) {
  kxTestBytes out;
  for (const kxTestBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

kxTestBytes streamNameEntry(const std::string& name) {
  auto length = static_cast<kxUInt8>(name.size() + 1);
  return streamBytes({{0, 0, 0, length}, kxTestBytesOf(name)});
}

// The block that the named class of the object's chain wrote (without its version word).
kxTestBytes blockOfObjectStream(kxBaseClass* object, const std::string& className) {
  kxTestMemoryStream m;
  EXPECT_TRUE(kxBaseClass_writeObject(object, m.stream));
  kxTestMemoryStream reader(m.data());
  char name[256];
  kxInt32 length = 0;
  kxInt32 count = 0;
  kxDataStream_readInt(reader.stream, &length);
  kxBaseStream_goTo(reader.stream, length);
  kxDataStream_readInt(reader.stream, &count);
  std::vector<std::string> chain;
  for (kxInt32 i = 0; i < count; ++i) {
    kxDataStream_readInt(reader.stream, &length);
    kxDataStream_readRawBytes(reader.stream, name, length);
    chain.insert(chain.begin(), name);
  }
  std::vector<kxInt32> sizes(static_cast<size_t>(count));
  for (kxInt32& size : sizes) kxDataStream_readInt(reader.stream, &size);
  for (size_t i = 0; i < chain.size(); ++i) {
    kxBaseStream_goTo(reader.stream, 4);
    if (chain[i] == className) {
      kxTestBytes block(static_cast<size_t>(sizes[i]));
      kxDataStream_readRawBytes(reader.stream, block.data(), sizes[i]);
      return block;
    }
    kxBaseStream_goTo(reader.stream, sizes[i]);
  }
  return {};
}

template <class A, class T>
A* arrayOf(A* (*ctor)(void*, bool), std::initializer_list<T> values) {
  A* array = ctor(nullptr, true);
  for (T v : values) kxArray_pushBack(array, &v);
  return array;
}

template <class T>
void roundTrip(T* source, T* target) {
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_writeObject(source, m.stream));
  kxBaseStream_goToBegin(m.stream);
  ASSERT_TRUE(kxBaseClass_readObject(target, m.stream));
  EXPECT_TRUE(kxBaseStream_isAtEnd(m.stream));
}

}  // namespace

TEST(ObjectStream, PlainRootObjectByteForByte) {
  kxBaseClass* object = kxBaseClass_ctor(nullptr, true);
  kxBaseClass_setUid(object, 7);
  kxTestBytes expected = streamBytes({streamNameEntry("kxBaseClass"),
                                {0, 0, 0, 1},
                                streamNameEntry("kxBaseClass"),
                                {0, 0, 0, 4},
                                {0, 0, 0, 1},
                                {0, 0, 0, 7}});
  ASSERT_EQ(expected.size(), 48u);

  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_writeObject(object, m.stream));
  EXPECT_EQ(m.data(), expected);

  kxTestMemoryStream sized;
  ASSERT_TRUE(kxBaseClass_classWrite(object, sized.stream));
  EXPECT_EQ(sized.data(), streamBytes({{0, 0, 0, 52}, expected}));

  kxBaseClass* back = kxBaseClass_ctor(nullptr, true);
  kxBaseStream_goToBegin(m.stream);
  ASSERT_TRUE(kxBaseClass_readObject(back, m.stream));
  EXPECT_EQ(back->uid, 7u);
  kxOOP_release(back);
  kxOOP_release(object);
}

TEST(ObjectStream, GoldenBlocks) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "ab");
  EXPECT_EQ(blockOfObjectStream(text, "kxString"), (kxTestBytes{0, 0, 0, 3, 'a', 'b', 0}));
  kxString_clear(text);
  EXPECT_EQ(blockOfObjectStream(text, "kxString"), (kxTestBytes{0, 0, 0, 0}));
  kxOOP_release(text);

  struct Case {
    kxArray* array;
    kxTestBytes block;
  };
  Case cases[] = {
      {arrayOf(&kxIntArray_ctor, {1, 258}), {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 1, 2}},
      {arrayOf(&kxFloatArray_ctor, {1.0}), {0, 0, 0, 1, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {arrayOf(&kxIntArray_ctor, std::initializer_list<kxInt32>{}), {0, 0, 0, 0}},
      {arrayOf(&kxUtfCharArray_ctor, {static_cast<kxUInt16>(0xE9)}), {0, 0, 0, 1, 0, 0xE9}},
      {arrayOf(&kxBoolArray_ctor, {true, false}), {0, 0, 0, 2, 1, 0}},
      {arrayOf(&kxInt64Array_ctor, {static_cast<kxInt64>(-1)}),
       {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(blockOfObjectStream(c.array, "kxArray"), c.block) << c.array->classRecord->name;
    kxOOP_release(c.array);
  }

  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  for (kxInt32 key : {9, 3, 5}) kxSet_push(set, &key);
  EXPECT_EQ(blockOfObjectStream(set, "kxSet"), (kxTestBytes{0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0, 9}));
  EXPECT_EQ(blockOfObjectStream(set, "kxIntSet"), kxTestBytes{});
  kxOOP_release(set);
}

TEST(ObjectStream, RoundTripsOfTheCoreSerializableClasses) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "hello");
  kxBaseClass_setUid(text, 11);
  kxString* textBack = kxString_ctor(nullptr, true);
  roundTrip(text, textBack);
  EXPECT_STREQ(kxString_get(textBack), "hello");
  EXPECT_EQ(textBack->uid, 11u);

  kxStringArray* strings = kxStringArray_ctor(nullptr, true);
  for (const char* s : {"x", "", "zz"}) kxArray_pushBack(strings, kxString_newString(s));
  kxStringArray* stringsBack = kxStringArray_ctor(nullptr, true);
  roundTrip(strings, stringsBack);
  EXPECT_TRUE(kxBaseClass_isEqual(strings, stringsBack));

  kxFloatArray* floats = arrayOf(&kxFloatArray_ctor, {0.5, -2.25, 1e300});
  kxFloatArray* floatsBack = kxFloatArray_ctor(nullptr, true);
  roundTrip(floats, floatsBack);
  EXPECT_TRUE(kxBaseClass_isEqual(floats, floatsBack));

  kxStringSet* names = kxStringSet_ctor(nullptr, true);
  for (const char* s : {"b", "a", "c"}) kxSet_push(names, kxString_newString(s));
  kxStringSet* namesBack = kxStringSet_ctor(nullptr, true);
  kxSet_push(namesBack, kxString_newString("a"));  // reading adds only what is missing
  roundTrip(names, namesBack);
  EXPECT_EQ(kxContainer_getSize(namesBack), 3);

  kxFloatSet* reals = kxFloatSet_ctor(nullptr, true);
  kxUidSet* uids = kxUidSet_ctor(nullptr, true);
  for (double d : {2.5, -1.0}) kxSet_push(reals, &d);
  for (kxUid u : {1u, 0x80000000u}) kxSet_push(uids, &u);
  kxFloatSet* realsBack = kxFloatSet_ctor(nullptr, true);
  kxUidSet* uidsBack = kxUidSet_ctor(nullptr, true);
  roundTrip(reals, realsBack);
  roundTrip(uids, uidsBack);
  double half = 2.5;
  kxUid high = 0x80000000u;
  EXPECT_NE(kxSet_find(realsBack, &half), nullptr);
  EXPECT_NE(kxSet_find(uidsBack, &high), nullptr);

  kxObserverLink* link = kxObserverLink_ctor(nullptr, true);
  kxBaseClass_setUid(text, 99);
  kxObserverLink_setPtr(link, text);
  kxObserverLink* linkBack = kxObserverLink_ctor(nullptr, true);
  roundTrip(link, linkBack);
  EXPECT_EQ(kxObserverLink_getPtrUid(linkBack), 99u);
  EXPECT_EQ(kxObserverLink_getPtr(linkBack), nullptr);

  for (kxBaseClass* o :
       std::initializer_list<kxBaseClass*>{text, textBack, strings, stringsBack, floats, floatsBack, names, namesBack,
                                           reals, realsBack, uids, uidsBack, link, linkBack}) {
    kxOOP_release(o);
  }
}

TEST(ObjectStream, BlocksOfForeignClassesAreSkipped) {
  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "abc");
  kxBaseClass_setUid(text, 5);
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_writeObject(text, m.stream));

  kxBaseClass* plain = kxBaseClass_ctor(nullptr, true);
  kxBaseStream_goToBegin(m.stream);
  ASSERT_TRUE(kxBaseClass_readObject(plain, m.stream));
  EXPECT_EQ(plain->uid, 5u);
  EXPECT_TRUE(kxBaseStream_isAtEnd(m.stream));

  kxBaseClass_setUid(plain, 8);
  kxTestMemoryStream rootOnly;
  ASSERT_TRUE(kxBaseClass_writeObject(plain, rootOnly.stream));
  kxBaseStream_goToBegin(rootOnly.stream);
  ASSERT_TRUE(kxBaseClass_readObject(text, rootOnly.stream));
  EXPECT_EQ(text->uid, 8u);
  EXPECT_STREQ(kxString_get(text), "abc");
  kxOOP_release(plain);
  kxOOP_release(text);
}

TEST(ObjectStream, AnUnknownClassInTheChainIsSkippedBySize) {
  kxStringArray* strings = kxStringArray_ctor(nullptr, true);
  kxArray_pushBack(strings, kxString_newString("lost"));
  kxBaseClass_setUid(strings, 3);
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_writeObject(strings, m.stream));
  kxTestBytes bytes = m.data();
  // Rename the array class in the chain to a class nobody registered.
  kxTestBytes entry = kxTestBytesOf("kxArray");
  auto at = std::search(bytes.begin(), bytes.end(), entry.begin(), entry.end());
  ASSERT_NE(at, bytes.end());
  *(at + 6) = 'Z';

  kxStringArray* back = kxStringArray_ctor(nullptr, true);
  kxTestMemoryStream patched(bytes);
  ASSERT_TRUE(kxBaseClass_readObject(back, patched.stream));
  EXPECT_EQ(back->uid, 3u);
  EXPECT_EQ(kxContainer_getSize(back), 0);
  EXPECT_TRUE(kxBaseStream_isAtEnd(patched.stream));
  kxOOP_release(back);
  kxOOP_release(strings);
}

TEST(ObjectStream, SizePrefixedObjectsOneAfterAnother) {
  kxString* first = kxString_ctor(nullptr, true);
  kxIntArray* second = arrayOf(&kxIntArray_ctor, {4, 5});
  kxString_set(first, "one");
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_classWrite(first, m.stream));
  ASSERT_TRUE(kxBaseClass_classWrite(second, m.stream));
  kxBaseStream_goToBegin(m.stream);

  kxInt32 size = 0;
  char name[256];
  kxBaseClass* a = kxBaseClass_classRead(m.stream, &size, name);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(name, "kxString");
  EXPECT_STREQ(kxString_get(static_cast<kxString*>(a)), "one");
  kxBaseClass* b = kxBaseClass_classRead(m.stream, &size, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(kxBaseClass_isEqual(b, second));

  EXPECT_EQ(kxBaseClass_classRead(m.stream, &size, nullptr), nullptr);  // at the end
  EXPECT_EQ(size, 0);
  for (kxBaseClass* o : {a, b, static_cast<kxBaseClass*>(first), static_cast<kxBaseClass*>(second)}) {
    kxOOP_release(o);
  }
}

TEST(ObjectStream, AnUnregisteredClassLeavesTheStreamForTheCaller) {
  kxString* text = kxString_ctor(nullptr, true);
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_classWrite(text, m.stream));
  kxTestBytes bytes = m.data();
  bytes[4 + 4 + 7] = 'Q';  // "kxString" becomes "kxStrinQ"
  kxTestMemoryStream patched(bytes);
  kxInt32 size = 0;
  char name[256];
  EXPECT_EQ(kxBaseClass_classRead(patched.stream, &size, name), nullptr);
  EXPECT_EQ(size, static_cast<kxInt32>(bytes.size()));
  EXPECT_STREQ(name, "kxStrinQ");
  EXPECT_EQ(patched.pos(), 0);
  kxOOP_release(text);
}

TEST(ObjectStream, BadCountsFailCleanly) {
  struct Case {
    const char* what;
    kxTestBytes block;
  };
  const Case cases[] = {
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"count beyond the bytes", {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}},
      {"elements cut short", {0, 0, 0, 2, 0, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    kxIntArray* array = arrayOf(&kxIntArray_ctor, {7});
    kxTestMemoryStream m(c.block);
    EXPECT_FALSE(kxArrayClass_Inst.vtable->read(array, m.stream, 1)) << c.what;
    EXPECT_LE(kxContainer_getSize(array), 2) << c.what;
    kxOOP_release(array);
  }

  kxIntSet* set = kxIntSet_ctor(nullptr, true);
  kxTestMemoryStream negative(kxTestBytes{0xFF, 0xFF, 0xFF, 0xF0});
  EXPECT_TRUE(kxSetClass_Inst.vtable->read(set, negative.stream, 1));  // a negative set count is no entries
  kxTestMemoryStream huge(kxTestBytes{0x7F, 0, 0, 0, 0, 0, 0, 1});
  EXPECT_FALSE(kxSetClass_Inst.vtable->read(set, huge.stream, 1));
  EXPECT_EQ(kxContainer_getSize(set), 0);
  kxOOP_release(set);

  kxString* text = kxString_ctor(nullptr, true);
  kxString_set(text, "keep");
  for (const kxTestBytes& block : {kxTestBytes{0, 0, 0, 2, 'a', 'b'}, kxTestBytes{0x80, 0, 0, 0}, kxTestBytes{0, 0, 0, 9, 'a'}}) {
    kxTestMemoryStream m(block);
    EXPECT_FALSE(kxVT(text)->read(text, m.stream, 1));
    EXPECT_STREQ(kxString_get(text), "keep");
  }
  kxOOP_release(text);
}

TEST(ObjectStream, StoredPointersAreNeverReadBack) {
  kxPtrArray* pointers = kxPtrArray_ctor(nullptr, true);
  int target = 1;
  kxArray_pushBack(pointers, &target);
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_writeObject(pointers, m.stream));
  kxBaseStream_goToBegin(m.stream);
  kxPtrArray* back = kxPtrArray_ctor(nullptr, true);
  EXPECT_FALSE(kxBaseClass_readObject(back, m.stream));
  EXPECT_EQ(kxContainer_getSize(back), 0);

  kxPtrSet* set = kxPtrSet_ctor(nullptr, true);
  kxSet_push(set, &target);
  kxTestMemoryStream s;
  ASSERT_TRUE(kxBaseClass_writeObject(set, s.stream));
  kxBaseStream_goToBegin(s.stream);
  kxPtrSet* setBack = kxPtrSet_ctor(nullptr, true);
  EXPECT_FALSE(kxBaseClass_readObject(setBack, s.stream));
  EXPECT_EQ(kxContainer_getSize(setBack), 0);
  for (kxBaseClass* o : std::initializer_list<kxBaseClass*>{pointers, back, set, setBack}) kxOOP_release(o);
}

TEST(ObjectStream, TruncatedAndCorruptedStreamsNeverCrash) {
  kxStringArray* strings = kxStringArray_ctor(nullptr, true);
  for (const char* s : {"alpha", "beta"}) kxArray_pushBack(strings, kxString_newString(s));
  kxTestMemoryStream m;
  ASSERT_TRUE(kxBaseClass_classWrite(strings, m.stream));
  kxTestBytes whole = m.data();

  for (size_t cut = 0; cut < whole.size(); ++cut) {
    kxTestMemoryStream partial(kxTestBytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
    kxInt32 size = -1;
    EXPECT_EQ(kxBaseClass_classRead(partial.stream, &size, nullptr), nullptr) << cut;
    EXPECT_EQ(size, 0) << cut;
    EXPECT_EQ(partial.pos(), 0) << cut;
  }
  for (size_t at = 0; at < whole.size(); ++at) {
    for (kxUInt8 value : {0x00, 0x7F, 0x80, 0xFF}) {
      kxTestBytes broken = whole;
      broken[at] = value;
      kxTestMemoryStream corrupted(broken);
      kxOOP_release(kxBaseClass_classRead(corrupted.stream, nullptr, nullptr));
    }
  }
  kxOOP_release(strings);
}
