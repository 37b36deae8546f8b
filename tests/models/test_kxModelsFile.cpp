/*
 * Tests the file a models manager writes and opens: expected bytes are built by hand with the
 * big-endian helpers below, and round trips compare a described document, recorded signals or the
 * exact bytes. Opening is checked with missing classes (ghosts), and with spoilt and cut files
 * that must leave models, undo history and file name unchanged; reading from memory is compared
 * with reading from a file. Saving is checked against failing writes, a file-size limit, saves
 * stopped at each step, file modes and whatever already stands at the target name. The ModelsFile
 * fixture releases every manager made through newManager at teardown and provides a temporary
 * folder and a signal recorder.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <regex>

#include "kxFile.h"
#include "kxGhostModel.h"
#include "kxModelsMap.h"
#include "kxModelsTestKit.h"
#include "kxTestPreparedNames.h"
#include "kxTestSaveBeside.h"
#include "kxTestTempTree.h"
#include "kxUndoRedoManager.h"

namespace {

// The object stream written out by hand from its documented form.
using Bytes = std::vector<kxUInt8>;

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// Big-endian, most significant byte first: 0x0F becomes 00 00 00 0F.
Bytes be32(kxUInt32 value) {
  return {static_cast<kxUInt8>(value >> 24), static_cast<kxUInt8>(value >> 16), static_cast<kxUInt8>(value >> 8),
          static_cast<kxUInt8>(value)};
}

// A length-prefixed name with its terminator.
Bytes name(const std::string& text) {
  // The length counts the terminator: "doc" becomes 00 00 00 04, d, o, c, 00.
  Bytes out = be32(static_cast<kxUInt32>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  return out;
}

// An object: its class name, its chain most derived first, the block sizes and the blocks (each
// after its class version), root first.
Bytes object(const std::vector<std::string>& chain, const std::vector<Bytes>& blocks, kxUInt32 lastVersion = 1) {
  // chain is given root first; the class name and the name list are taken from its other end. For
  // string("doc"): name("kxString"), count 2, kxString, kxBaseClass, the sizes 4 and 8, then
  // version 1 with a zero word and version 1 with name("doc").
  Bytes out = name(chain.back());
  append(out, be32(static_cast<kxUInt32>(chain.size())));
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) append(out, name(*it));
  for (const Bytes& block : blocks) append(out, be32(static_cast<kxUInt32>(block.size())));
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Only the most derived class's block takes lastVersion; every other block is written as
    // version 1.
    append(out, be32(i + 1 == blocks.size() ? lastVersion : 1));
    append(out, blocks[i]);
  }
  return out;
}

Bytes string(const std::string& text) {
  // Empty text is a bare zero length, not the five bytes name("") would give with its length of 1
  // and its terminator.
  Bytes chars = text.empty() ? be32(0) : name(text);
  return object({"kxBaseClass", "kxString"}, {be32(0), chars});
}

// Blocks, root first: the uid, an empty kxSigSlot block, the name as a string object, the parent's
// uid, and kxModelNode's own block of a fixed word followed by the model id.
Bytes node(kxUid uid, const std::string& text, kxUid parent, const std::string& modelId) {
  Bytes own = be32(0xFFFFFFFF);
  append(own, string(modelId));
  Bytes record = object({"kxBaseClass", "kxSigSlot", "kxObject", "kxTree", "kxModelNode"},
                        {be32(uid), {}, string(text), be32(parent), own});
  // The size prefix counts its own four bytes as well as the record.
  Bytes out = be32(static_cast<kxUInt32>(record.size() + 4));
  append(out, record);
  return out;
}

// A map with no entries: only the kxContainer and kxMap levels carry a zero word; the other levels
// write empty blocks.
Bytes emptyProxies() {
  return object({"kxBaseClass", "kxContainer", "kxSetContainer", "kxAssociativeContainer", "kxMap",
                 "kxUidSelectionProxyMap"},
                {be32(0), {}, {}, {}, be32(0), {}});
}

// A models data block of (id, model data) entries and a current id.
Bytes dataBlock(const std::vector<std::pair<std::string, Bytes>>& entries, const std::string& current) {
  // The magic string comes first, then the entry count, then each id with its data size and data.
  Bytes inside = string("tmqz06090827");
  append(inside, be32(static_cast<kxUInt32>(entries.size())));
  for (const auto& [id, data] : entries) {
    append(inside, string(id));
    append(inside, be32(static_cast<kxUInt32>(data.size())));
    append(inside, data);
  }
  // As in node, the block size counts its own word; the current id follows outside the counted
  // block.
  Bytes out = be32(static_cast<kxUInt32>(inside.size() + 4));
  append(out, inside);
  append(out, string(current));
  return out;
}

class ModelsFile : public kxModelsTest {
 protected:
  void TearDown() override {
    // Managers are released before the base teardown, so tests never release what newManager made.
    for (kxModelsManager* manager : managers) kxOOP_release(manager);
    kxModelsTest::TearDown();
  }
  kxModelsManager* newManager() {
    managers.push_back(kxModelsManager_ctor(nullptr, true));
    return managers.back();
  }
  // A manager with a document model "doc" (a{p{q}}, b; p of class kxTestPart; b selected; a proxy
  // from q to b; q links to b) and a side model "side" holding s.
  kxModelsManager* authorManager() {
    kxModelsManager* manager = newManager();
    kxModel* doc = kxModelsManager_registerModelClass(manager, "kxTestDocModel", "doc");
    kxModel* side = kxModelsManager_registerModelClass(manager, "kxTestSideModel", "side");
    // Fixed uids on the model, its objects container and each item keep the written bytes and
    // describe()'s uid lines the same across managers.
    kxBaseClass_setUid(doc, 0xD0C);
    kxBaseClass_setUid(kxBaseModel_getObjects(doc), 0xD00);
    kxTestItem* a = kxTestNewItem("a", 0xA);
    kxTestItem* p = kxTestNewItem("p", 0xB, "kxTestPart");
    kxTestItem* q = kxTestNewItem("q", 0xC);
    kxTestItem* b = kxTestNewItem("b", 0xD);
    p->weight = 42;
    // 0xD is b's uid, so q's link names b once links are resolved.
    q->linkUid = 0xD;
    // describe() prints flags, so this cleared flag on q is checked after every round trip.
    kxModelNode_setFlag(q, kxModelNode_Collapsed, false);
    kxTree_addChild(a, p);
    kxTree_addChild(p, q);
    kxBaseModel_addObject(doc, a, true);
    kxBaseModel_addObject(doc, b, true);
    kxBaseModel_addObjectSelection(doc, b);
    // A proxy from q to b, which describe() prints as "proxy q -> b".
    kxBaseModel_addSelectionProxy(doc, q, b);
    kxBaseModel_addObject(side, kxTestNewItem("s", 0x5), true);
    return manager;
  }

  std::vector<kxModelsManager*> managers;
  kxTestFolder folder;
  kxTestSignals signals;
};

// What a reader of the document sees: outline, uids, flags, weights, links, selection, proxies.
std::vector<std::string> describe(kxModel* doc) {
  // After the outline come one line per node, then one per selected object, then one per proxy; a
  // node that does not cast to kxTestItem gets no weight or link text.
  std::vector<std::string> out = kxTestOutline(doc);
  for (kxModelNode* node : kxBaseModel_nodes(doc)) {
    auto* item = kxOOP_cast<kxTestItem>(node);
    out.push_back(kxTestName(node) + " uid " + std::to_string(kxBaseClass_getUid(node)) + " flags " +
                  std::to_string(kxModelNode_getFlags(node)) + " class " + node->classRecord->name +
                  (item ? " weight " + std::to_string(item->weight) + " link " + kxTestName(item->link) : ""));
  }
  for (const std::string& selected : kxTestSelection(doc)) out.push_back("selected " + selected);
  for (kxModelNode* node : kxBaseModel_nodes(doc)) {
    if (kxModelNode* target = kxBaseModel_getSelectionProxy(doc, node)) {
      out.push_back("proxy " + kxTestName(node) + " -> " + kxTestName(target));
    }
  }
  return out;
}

}  // namespace

// The whole file is just the data block: block size, magic, a zero entry count and the bare zero
// word of the empty current id.
TEST_F(ModelsFile, AnEmptyManagerWritesTheMagicAndAnEmptyCurrentId) {
  kxModelsManager* manager = newManager();
  std::string path = folder.path("empty.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str()));
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(path), dataBlock({}, "")), "same");
  // Reading that minimal file back must succeed.
  kxModelsManager* reader = newManager();
  EXPECT_TRUE(kxModelsManager_open(reader, path.c_str()));
}

TEST_F(ModelsFile, OneModelOfTwoNodesAndASelectionWritesItsExactBytes) {
  kxModelsManager* manager = newManager();
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxModel", "doc");
  kxBaseClass_setUid(doc, 0x10);
  kxObject::setName(doc, kxString_newString("doc model"));
  kxBaseClass_setUid(kxBaseModel_getObjects(doc), 0x0F);
  kxModelNode* a = kxTestNewNode("a", 0x11);
  kxModelNode* b = kxTestNewNode("b", 0x12);
  kxTree_addChild(a, b);
  kxBaseModel_addObject(doc, a, true);
  kxBaseModel_addObjectSelection(doc, b);
  std::string path = folder.path("doc.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str()));

  // kxModel's own block: the objects container's uid, the node count, each node record with its
  // parent's uid (a under the container 0x0F, b under a at 0x11), the selection count with b's
  // uid, then the empty proxy map.
  Bytes own = be32(0x0F);
  append(own, be32(2));
  append(own, node(0x11, "a", 0x0F, "doc"));
  append(own, node(0x12, "b", 0x11, "doc"));
  append(own, be32(1));
  append(own, be32(0x12));
  append(own, emptyProxies());
  // The model's last block is written at version 2, and its kxBaseModel block is empty.
  Bytes model = object({"kxBaseClass", "kxSigSlot", "kxObject", "kxBaseModel", "kxModel"},
                       {be32(0x10), {}, string("doc model"), {}, own}, 2);
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(path), dataBlock({{"doc", model}}, "doc")), "same");
}

TEST_F(ModelsFile, ModelsAreWrittenInTheByteOrderOfTheirIds) {
  kxModelsManager* manager = newManager();
  kxModelsManager_registerModelClass(manager, "kxModel", "m1");
  // m1 is registered before m0, yet m0 must be written first.
  kxModelsManager_registerModelClass(manager, "kxModel", "m0");
  kxModelsMemory memory;
  ASSERT_TRUE(kxModelsManager_writeBlock(manager, &memory));
  Bytes bytes = kxTestBytes(memory);
  std::string text(bytes.begin(), bytes.end());
  // Searching with the terminator matches the id's own name bytes rather than any longer text that
  // begins with the same letters.
  EXPECT_LT(text.find(std::string("m0\0", 3)), text.find(std::string("m1\0", 3)));
}

TEST_F(ModelsFile, AFileSurvivesAnApplicationThatLacksSomeOfItsClasses) {
  kxModelsManager* author = authorManager();
  // Links are resolved before describing, so the link lines of the original and of the reread
  // document can match.
  kxBaseModel_resolveObjectsLinks(kxModelsManager_getModel(author, "doc"));
  std::vector<std::string> original = describe(kxModelsManager_getModel(author, "doc"));
  std::string first = folder.path("first.kxm");
  std::string second = folder.path("second.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(author, first.c_str()));
  {
    // kxTestPart stays unknown only inside this scope, so other reads and saves without it, while
    // the final reread has it back.
    kxTestHiddenClass hidden("kxTestPart");
    kxModelsManager* other = newManager();
    kxModelsManager_registerModelClass(other, "kxTestDocModel", "doc");
    ASSERT_TRUE(kxModelsManager_open(other, first.c_str()));
    kxPtrArray* models = kxPtrArray_ctor(nullptr, true);
    kxModelsManager_getModelList(other, models);
    // The list still counts two models while getModel finds no side, and p (uid 0xB) is expected
    // back as a ghost.
    EXPECT_EQ(kxContainer_getSize(models), 2);
    kxOOP_release(models);
    EXPECT_EQ(kxModelsManager_getModel(other, "side"), nullptr);
    EXPECT_TRUE(kxModelNode_isGhost(kxModelsManager_findObjectByUniqueId(other, 0xB)));
    ASSERT_TRUE(kxModelsManager_saveAs(other, second.c_str()));
  }
  // Passing through a manager that lacks kxTestPart and the side model class must not change one
  // byte.
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(second), kxTestFileBytes(first)), "same");
  kxModelsManager* again = newManager();
  kxModelsManager_registerModelClass(again, "kxTestDocModel", "doc");
  kxModelsManager_registerModelClass(again, "kxTestSideModel", "side");
  ASSERT_TRUE(kxModelsManager_open(again, second.c_str()));
  EXPECT_EQ(describe(kxModelsManager_getModel(again, "doc")), original);
  EXPECT_EQ(kxTestOutline(kxModelsManager_getModel(again, "side")), (std::vector<std::string>{"s"}));
  EXPECT_EQ(kxModelsManager_getCurrentModel(again), kxModelsManager_getModel(again, "doc"));
}

// The open models take the nodes the staged read made: each stored node is made once, and the
// links among them lead to nodes of the open models.
TEST_F(ModelsFile, OpeningMakesEachStoredNodeOnce) {
  kxModelsManager* author = authorManager();
  kxBaseModel_resolveObjectsLinks(kxModelsManager_getModel(author, "doc"));
  std::vector<std::string> original = describe(kxModelsManager_getModel(author, "doc"));
  std::string path = folder.path("doc.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(author, path.c_str()));
  kxModelsManager* reader = newManager();
  kxModel* doc = kxModelsManager_registerModelClass(reader, "kxTestDocModel", "doc");
  kxModelsManager_registerModelClass(reader, "kxTestSideModel", "side");
  for (int round = 0; round < 2; ++round) {
    // authorManager holds five kxTestItems (a, p, q and b in doc, s in side), so exactly five made
    // per open means no stored node is built twice, in either round.
    int before = kxTestItemsMade;
    ASSERT_TRUE(kxModelsManager_open(reader, path.c_str())) << round;
    EXPECT_EQ(kxTestItemsMade - before, 5) << round;
    EXPECT_EQ(describe(doc), original) << round;
    auto* q = kxOOP_cast<kxTestItem>(kxBaseModel_findObjectByUniqueId(doc, 0xC));
    ASSERT_NE(q, nullptr);
    // q's link must be the node that is now in doc.
    EXPECT_EQ(q->link, kxBaseModel_findObjectByUniqueId(doc, 0xD));
    for (kxModelNode* node : kxBaseModel_nodes(doc)) {
      EXPECT_TRUE(kxBaseModel_isInHierarchy(doc, node)) << kxTestName(node);
      // Each node's stored parent uid must agree with the parent it is actually attached to.
      EXPECT_EQ(node->parentUid, kxBaseClass_getUid(node->parent)) << kxTestName(node);
    }
  }
}

TEST_F(ModelsFile, AFailedOpenLeavesModelsHistoryAndNameAsTheyWere) {
  kxModelsManager* author = authorManager();
  std::string good = folder.path("good.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(author, good.c_str()));
  Bytes bytes = kxTestFileBytes(good);

  // A model whose own block is empty, so its data cannot be read.
  Bytes docData = object({"kxBaseClass", "kxSigSlot", "kxObject", "kxBaseModel", "kxModel"},
                         {be32(1), {}, string("m"), {}, Bytes{}}, 2);
  Bytes wrongMagic = bytes;
  // Changes the first byte of the magic.
  wrongMagic[std::string(bytes.begin(), bytes.end()).find("tmqz")] = 'T';
  // Two entries under the same id x.
  Bytes repeated = dataBlock({{"x", {}}, {"x", {}}}, "");
  Bytes longerBlock = bytes;
  // Byte 3 is the low byte of the leading block size, which then claims one byte more than the
  // file holds.
  longerBlock[3] += 1;
  Bytes badData = dataBlock({{"doc", docData}}, "");
  // The doc entry's data size (after the block size, the magic, the count and the id) one short.
  size_t sizeAt = 4 + string("tmqz06090827").size() + 4 + string("doc").size();
  Bytes smallSize = bytes;
  // The low byte of doc's data size drops by one.
  smallSize[sizeAt + 3] -= 1;
  // The doc entry one byte larger than its model, with a spare byte behind the model and the block
  // size grown to match: only the model's own size tells.
  ASSERT_TRUE(bytes[3] < 0xFF && bytes[sizeAt + 3] < 0xFF);
  Bytes largeSize = bytes;
  kxUInt32 docSize = 0;
  // Rebuilds the big-endian data size from its four bytes.
  for (size_t i = 0; i < 4; ++i) docSize = docSize << 8 | bytes[sizeAt + i];
  // The spare zero goes right after doc's data, which starts at sizeAt + 4 and runs for docSize
  // bytes.
  largeSize.insert(largeSize.begin() + static_cast<long>(sizeAt + 4 + docSize), 0);
  largeSize[sizeAt + 3] += 1;
  largeSize[3] += 1;
  Bytes hugeCount = dataBlock({}, "");
  // Sets the top byte of the zero entry count, giving 0x7F000000 (2130706432) entries for a block
  // that holds none.
  hugeCount[4 + string("tmqz06090827").size()] = 0x7F;
  // The second record's class name given a length beyond any name, after a first record read well.
  Bytes badRecord = bytes;
  // The first occurrence is the class name of p's record; its length word sits in the four bytes
  // before it, and offset -3 is that word's second byte, turning the length 11 into 0x007F000B
  // (8323083).
  badRecord[std::string(bytes.begin(), bytes.end()).find("kxTestPart") - 3] = 0x7F;

  const std::pair<const char*, Bytes> cases[] = {
      {"a cut file", Bytes(bytes.begin(), bytes.begin() + bytes.size() / 2)},
      {"an empty file", {}},
      {"a wrong magic", wrongMagic},
      {"repeated ids", repeated},
      {"a block size one too large", longerBlock},
      {"a model whose data do not read", badData},
      {"a model that reads past its size", smallSize},
      {"a model that reads short of its size", largeSize},
      {"a count beyond the bytes", hugeCount},
      {"a record that does not read", badRecord},
  };

  // The reader is a full document with an undo step and a file name, so a failed open has state it
  // could spoil; listening starts only after this setup.
  kxModelsManager* reader = authorManager();
  kxModelsManager_storeForUndo(reader, "step");
  kxModelsManager_setCurrentFileName(reader, kxString_newString("/some/name.kxm"));
  std::vector<std::string> before = describe(kxModelsManager_getModel(reader, "doc"));
  signals.listenToManager(reader);
  signals.listenToModel(kxModelsManager_getModel(reader, "doc"));
  // All cases reuse one path; each must fail without changing the description, the undo history or
  // the name, and without sending any signal.
  for (const auto& [what, content] : cases) {
    std::string path = folder.path("bad.kxm");
    kxTestWriteFile(path, content);
    EXPECT_FALSE(kxModelsManager_open(reader, path.c_str())) << what;
    EXPECT_EQ(describe(kxModelsManager_getModel(reader, "doc")), before) << what;
    EXPECT_TRUE(kxUndoRedoManager_canUndo(reader->undoRedo)) << what;
    EXPECT_STREQ(kxString_get(kxModelsManager_getCurrentFileName(reader)), "/some/name.kxm") << what;
    EXPECT_TRUE(signals.take().empty()) << what;
  }
  // A path with no file behind it also fails.
  EXPECT_FALSE(kxModelsManager_open(reader, folder.path("missing.kxm").c_str()));
  // Every thirteenth prefix, from the empty one up to one short of the whole file, must be
  // refused.
  for (size_t cut = 0; cut < bytes.size(); cut += 13) {
    std::string path = folder.path("cut.kxm");
    kxTestWriteFile(path, Bytes(bytes.begin(), bytes.begin() + cut));
    EXPECT_FALSE(kxModelsManager_open(reader, path.c_str())) << cut;
  }
  EXPECT_EQ(describe(kxModelsManager_getModel(reader, "doc")), before);
}

// Records are read from memory in place, their classes looked up once per read; from any other
// device a word at a time. Both must answer alike, for good bytes and spoilt ones, with every class
// known and with one missing (ghosts).
TEST_F(ModelsFile, ABlockReadsFromMemoryAsFromAFile) {
  kxModelsMemory written;
  ASSERT_TRUE(kxModelsManager_writeBlock(authorManager(), &written));
  Bytes good = kxTestBytes(written);
  // Besides the good bytes, every ninth byte is spoilt in two ways: set to 0x7F, and with bit 3
  // flipped.
  std::vector<Bytes> variants{good};
  for (size_t at = 0; at < good.size(); at += 9) {
    for (kxUInt8 value : {kxUInt8{0x7F}, static_cast<kxUInt8>(good[at] ^ 0x08)}) {
      variants.push_back(good);
      variants.back()[at] = value;
    }
  }
  // What a fresh manager holds after reading the bytes from memory or from a file; what nodes made
  // afresh take from counters (default names, generated uids) left out.
  const std::regex counter("_[0-9]+");
  const std::regex generatedUid("uid [0-9]{6,}");
  auto readBack = [&](const Bytes& bytes, bool fromMemory) {
    kxModelsManager* reader = kxModelsManager_ctor(nullptr, true);
    kxModelsManager_registerModelClass(reader, "kxTestDocModel", "doc");
    kxModelsManager_registerModelClass(reader, "kxTestSideModel", "side");
    std::string path = folder.path("variant.kxm");
    kxTestWriteFile(path, bytes);
    kxModelsMemory memory;
    kxFile* file = kxFile_ctor(nullptr, true);
    kxDataStream* stream = kxDataStream_ctor(nullptr, true);
    // Memory takes the whole file at once; otherwise the data stream reads through the opened
    // file.
    bool ready = fromMemory ? memory.load(path.c_str()) : kxFile_openFile(file, path.c_str(), "rb");
    if (!fromMemory) kxBaseStream_setIO(stream, file);
    // A source that could not be prepared counts as refused without any read.
    bool read = ready && kxModelsManager_replaceFromBlock(reader, fromMemory ? memory.stream : stream, nullptr, true);
    kxOOP_release(stream);
    kxOOP_release(file);
    std::vector<std::string> seen = describe(kxModelsManager_getModel(reader, "doc"));
    for (std::string& line : seen) {
      line = std::regex_replace(std::regex_replace(line, counter, "_N"), generatedUid, "uid fresh");
    }
    // The outcome is compared as well, so a read accepted one way and refused the other fails the
    // test.
    seen.push_back(read ? "read" : "refused");
    kxOOP_release(reader);
    return seen;
  };
  for (bool hidden : {false, true}) {
    std::optional<kxTestHiddenClass> hide;
    // The optional keeps kxTestPart hidden for exactly one pass of the loop.
    if (hidden) hide.emplace("kxTestPart");
    for (size_t i = 0; i < variants.size(); ++i) {
      EXPECT_EQ(readBack(variants[i], true), readBack(variants[i], false)) << "variant " << i << " hidden " << hidden;
    }
  }
}

// A read keeps a bounded number of class openings; the records past them read the general way.
TEST_F(ModelsFile, ManyUnknownNodeClassesAllComeBackAsGhosts) {
  // Seventy node records, each of its own unknown class, so no class name repeats within the read.
  const int classes = 70;
  Bytes own = be32(0x0F);
  append(own, be32(classes));
  for (int i = 0; i < classes; ++i) {
    std::string part = "kxUnknownPart" + std::to_string(i);
    // Built as node() builds them, except that the unknown class's own block holds just the fixed
    // word, with no model id after it.
    Bytes record = object({"kxBaseClass", "kxSigSlot", "kxObject", "kxTree", part},
                          {be32(0x100 + i), {}, string(part), be32(0x0F), be32(0xFFFFFFFF)});
    append(own, be32(static_cast<kxUInt32>(record.size() + 4)));
    append(own, record);
  }
  // No selection, and an empty proxy map.
  append(own, be32(0));
  append(own, emptyProxies());
  Bytes model = object({"kxBaseClass", "kxSigSlot", "kxObject", "kxBaseModel", "kxModel"},
                       {be32(0x10), {}, string("doc model"), {}, own}, 2);
  std::string path = folder.path("ghosts.kxm");
  kxTestWriteFile(path, dataBlock({{"doc", model}}, "doc"));
  kxModelsManager* reader = newManager();
  kxModel* doc = kxModelsManager_registerModelClass(reader, "kxModel", "doc");
  ASSERT_TRUE(kxModelsManager_open(reader, path.c_str()));
  std::vector<kxModelNode*> nodes = kxBaseModel_nodes(doc);
  // Every record becomes a node, in file order, keeping its stored uid.
  ASSERT_EQ(nodes.size(), static_cast<size_t>(classes));
  for (int i = 0; i < classes; ++i) {
    EXPECT_TRUE(kxModelNode_isGhost(nodes[i])) << i;
    EXPECT_EQ(kxBaseClass_getUid(nodes[i]), static_cast<kxUid>(0x100 + i)) << i;
  }
}

// Written to memory, sizes are filled in in place; to a file, by moving back to them.
TEST_F(ModelsFile, ABlockWritesToAFileAsToMemory) {
  kxModelsManager* author = authorManager();
  kxModelsMemory memory;
  ASSERT_TRUE(kxModelsManager_writeBlock(author, &memory));
  std::string path = folder.path("written.kxm");
  kxFile* file = kxFile_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  ASSERT_TRUE(kxFile_openFile(file, path.c_str(), "wb"));
  kxBaseStream_setIO(stream, file);
  EXPECT_TRUE(kxModelsManager::write(author, stream));
  kxOOP_release(stream);
  kxOOP_release(file);
  // Both ways must give identical bytes.
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(path), kxTestBytes(memory)), "same");
}

TEST_F(ModelsFile, AFailedSaveLeavesTheOldFileWhole) {
  kxModelsManager* manager = authorManager();
  auto* doc = static_cast<kxTestDocModel*>(kxModelsManager_getModel(manager, "doc"));
  std::string path = folder.path("kept.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str()));
  EXPECT_EQ(doc->pathChanges, 1);
  Bytes before = kxTestFileBytes(path);
  kxBaseModel_addObject(doc, kxTestNewItem("later"), true);
  // failWrite makes the document model's write fail, so both the save under the same name and the
  // save under a new one are expected to fail.
  doc->failWrite = 1;
  EXPECT_FALSE(kxModelsManager_save(manager));
  EXPECT_FALSE(kxModelsManager_saveAs(manager, folder.path("other.kxm").c_str()));
  EXPECT_EQ(doc->pathChanges, 3);  // told of the new folder, then of the old one again
  EXPECT_STREQ(kxString_get(kxModelsManager_getCurrentFileName(manager)), path.c_str());
  // The old bytes stay, and no other file, neither a leftover copy nor other.kxm, appears in the
  // folder.
  EXPECT_EQ(kxTestFileBytes(path), before);
  EXPECT_EQ(kxTest_names(folder.root()), (std::vector<std::string>{"kept.kxm"}));
  // A folder that does not exist fails the save as well.
  EXPECT_FALSE(kxModelsManager_saveAs(manager, folder.path("no/such/folder.kxm").c_str()));
  kxModelsManager* unnamed = newManager();
  // A manager that has no file name cannot save.
  EXPECT_FALSE(kxModelsManager_save(unnamed));
}

TEST_F(ModelsFile, ADiskThatRefusesTheBytesLeavesTheOldFileWhole) {
  kxModelsManager* manager = authorManager();
  std::string path = folder.path("kept.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str()));
  Bytes before = kxTestFileBytes(path);
  // The old file is already larger than the 64-byte limit set below, so no rewritten file can fit
  // under it.
  ASSERT_GT(before.size(), 64u);
  kxBaseModel_addObject(kxModelsManager_getModel(manager, "doc"), kxTestNewItem("later"), true);
  // A child process whose files may not grow past 64 bytes: every write beyond fails as on a full
  // disk.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Ignoring SIGXFSZ turns a write past the limit into an error return instead of the signal's
    // default ending of the process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    bool refused = setrlimit(RLIMIT_FSIZE, &limit) == 0 && !kxModelsManager_save(manager) &&
                   !kxModelsManager_saveAs(manager, folder.path("other.kxm").c_str()) &&
                   std::strcmp(kxString_get(kxModelsManager_getCurrentFileName(manager)), path.c_str()) == 0;
    // _Exit ends the child without running exit handlers or static destructors, and its status
    // carries whether both saves were refused and the name was kept.
    std::_Exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent checks the disk: the old file is whole and nothing was left beside it.
  EXPECT_EQ(kxTestFileBytes(path), before);
  EXPECT_EQ(kxTest_names(folder.root()), (std::vector<std::string>{"kept.kxm"}));
}

// A save stopped at any step, refused, by SIGTERM or as by kill -9, leaves the whole old file, and
// beside it only the copy a killed save left, which the next save removes.
TEST_F(ModelsFile, ASaveStoppedAtAnyStepKeepsTheWholeOldFileAndTheNextLeavesNothingBeside) {
  kxModelsManager* manager = authorManager();
  std::string path = folder.path("kept.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str()));
  Bytes before = kxTestFileBytes(path);
  kxBaseModel_addObject(kxModelsManager_getModel(manager, "doc"), kxTestNewItem("later"), true);
  for (const char* step : kxTestSave_steps) {
    for (const kxTestSaveStop how : kxTestSave_stops) {
      SCOPED_TRACE(std::string(step) + " " + std::to_string(static_cast<int>(how)));
      // Each step is tried with each way of stopping; the file must still hold the old bytes
      // afterwards.
      EXPECT_TRUE(kxTestSave_stopped(step, how, [&] { return kxModelsManager_save(manager); }));
      EXPECT_EQ(kxTestFileBytes(path), before);
      std::vector<std::string> names = kxTest_names(folder.root());
      // Only stops that leave a copy may leave a second name, and the first name must then be that
      // copy, dot-prefixed beside kept.kxm.
      ASSERT_EQ(names.size(), kxTestSave_leavesCopy(step, how) ? 2u : 1u);
      EXPECT_TRUE(names.size() == 1 || kxTestSave_isCopy(names[0], "\\.kept\\.kxm\\.kxsave-")) << names[0];
    }
  }
  // A save that runs through removes the copy and writes the new document.
  ASSERT_TRUE(kxModelsManager_save(manager));
  EXPECT_NE(kxTestFileBytes(path), before);
  EXPECT_EQ(kxTest_names(folder.root()), (std::vector<std::string>{"kept.kxm"}));
}

// A save keeps the file's permission bits; a file it makes is its owner's alone.
TEST_F(ModelsFile, ASaveKeepsTheFilesModeAndMakesANewOneTheOwnersAlone) {
  kxModelsManager* manager = authorManager();
  const struct {
    const char* name;
    mode_t mode;  // 0: no file before the save
    mode_t saved;
  } cases[] = {{"a.kxm", 0644, 0644}, {"b.kxm", 0640, 0640}, {"c.kxm", 0755, 0755}, {"d.kxm", 0, 0600}};
  for (const auto& c : cases) {
    std::string path = folder.path(c.name);
    if (c.mode) {
      // An empty file is made first and chmod sets the bits afterwards, so the process umask does
      // not shape the starting mode.
      ASSERT_TRUE(kxModelsBytes_createFile(path.c_str(), nullptr, 0));
      ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    }
    ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str())) << c.name;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Masking with 07777 drops the file-type bits and keeps the permission and special bits.
    EXPECT_EQ(info.st_mode & 07777, c.saved) << c.name;
  }
  EXPECT_EQ(kxTest_names(folder.root()), (std::vector<std::string>{"a.kxm", "b.kxm", "c.kxm", "d.kxm"}));
}

// A models file's name that a neighbour prepared: opening never waits on a FIFO, and a save puts
// the file in the name's place, never writing where a link leads nor making a file where a
// dangling one points; a folder there fails the save.
TEST_F(ModelsFile, WhatStandsAtTheNameIsNeverWrittenThroughNorWaitedFor) {
  kxModelsManager* manager = authorManager();
  kxTestPrepared_forEach(folder.path("n"), ".kxm", folder.path("victims"), [&](auto& c, const std::string& path) {
    // Opening runs in a child under a time bound, so an open that would block on a FIFO fails the
    // check instead of hanging the test.
    EXPECT_TRUE(kxTestPrepared_inChildWithin([&] { return !kxModelsManager_open(newManager(), path.c_str()); }));
    const bool replaced = c.kind != kxTestPrepared::Folder;
    // Every prepared kind but a folder is replaced by the save.
    EXPECT_EQ(kxModelsManager_saveAs(manager, path.c_str()), replaced);
    struct stat info {};
    // lstat does not follow links, so a regular file must stand at the name itself.
    EXPECT_EQ(replaced, lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode));
  });
}

TEST_F(ModelsFile, OpeningAnnouncesTheNewDocument) {
  kxModelsManager* author = authorManager();
  std::string path = folder.path("doc.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(author, path.c_str()));
  kxModelsManager* reader = newManager();
  kxModelsManager_registerModelClass(reader, "kxTestDocModel", "doc");
  kxModelsManager_registerModelClass(reader, "kxTestSideModel", "side");
  signals.listenToManager(reader);
  ASSERT_TRUE(kxModelsManager_open(reader, path.c_str()));
  // The manager empties its models, reads, names the current model, ends reading, then reports the
  // file name and its state.
  EXPECT_EQ(signals.take(), (std::vector<std::string>{"sigBeginEmptyAllModels", "sigStateChanged(0)", "sigBeginReading",
                                                      "sigCurrentModelChanged", "sigEndReading",
                                                      "sigCurFileNameChanged(" + path + ")", "sigStateChanged(0)"}));
  // Opening records no unsaved change.
  EXPECT_EQ(kxModelsManager_dbChanged(reader), 0);
}

TEST_F(ModelsFile, APathWithoutAFolderOpensFromTheWorkingDirectory) {
  kxModelsManager* author = authorManager();
  ASSERT_TRUE(kxModelsManager_saveAs(author, folder.path("here.kxm").c_str()));
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  // EXPECT is used from here on, so the working directory is restored at the end even when a check
  // fails.
  ASSERT_EQ(chdir(folder.root().c_str()), 0);
  kxModelsManager* reader = authorManager();
  EXPECT_TRUE(kxModelsManager_open(reader, "here.kxm"));
  char after[4096];
  // Opening must not leave the working directory changed.
  EXPECT_STREQ(getcwd(after, sizeof after), folder.root().c_str());
  ASSERT_EQ(chdir(before), 0);
}

TEST_F(ModelsFile, AGhostUnderAnIdWithoutBytesGoesWhenTheNextFileOpens) {
  // "string" writes an empty id without bytes, which differs from the empty text as a key.
  std::string path = folder.path("ghost.kxm");
  // One entry under the empty id holding twelve bytes of 7, and no current id; the reader knows
  // only doc.
  kxTestWriteFile(path, dataBlock({{"", Bytes(12, 7)}}, ""));
  kxModelsManager* reader = newManager();
  kxModelsManager_registerModelClass(reader, "kxTestDocModel", "doc");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(kxModelsManager_open(reader, path.c_str())) << i;
    // doc plus one ghost each time: the second open replaces the ghost rather than adding another.
    EXPECT_EQ(kxContainer_getSize(reader->models), 2) << i;
  }
  std::string first = folder.path("first.kxm");
  std::string second = folder.path("second.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(reader, first.c_str()));
  kxModelsManager* other = newManager();  // knows neither model: both pass through as ghosts
  ASSERT_TRUE(kxModelsManager_open(other, first.c_str()));
  ASSERT_TRUE(kxModelsManager_saveAs(other, second.c_str()));
  // Both models pass through the second manager unchanged to the byte.
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(second), kxTestFileBytes(first)), "same");
}

// A thread keeps the array of a large block for the next one: what the next block holds is only
// what was written into it or read from its file, never what the kept array held before.
TEST_F(ModelsFile, ALargeBlockLeavesNothingOfItselfInTheNext) {
  // 3 << 20 is 3145728 bytes.
  constexpr kxInt64 large = kxInt64{3} << 20;
  {
    kxModelsMemory first;
    ASSERT_TRUE(first.reserve(large));
    Bytes filler(static_cast<size_t>(large), 0xAB);
    ASSERT_TRUE(kxModelsBytes_write(first.stream, filler.data(), large));
    // The first block is filled with 0xAB to its end, so any of it left in the kept array would
    // show in the next.
    ASSERT_TRUE(first.finish(large));
  }
  const Bytes small = {1, 2, 3, 4, 5};
  {
    kxModelsMemory second;
    // Half that size is reserved, yet only the five bytes written may be seen.
    ASSERT_TRUE(second.reserve(large / 2));
    ASSERT_TRUE(kxModelsBytes_write(second.stream, small.data(), 5));
    ASSERT_TRUE(second.finish(5));
    EXPECT_EQ(Bytes(second.data(), second.data() + second.size()), small);
  }
  std::string path = folder.path("small.bin");
  kxTestWriteFile(path, small);
  kxModelsMemory third;
  ASSERT_TRUE(third.load(path.c_str()));
  // Loaded from a file, the block holds exactly the file's five bytes; reading them back leaves
  // the stream at its end.
  EXPECT_EQ(Bytes(third.data(), third.data() + third.size()), small);
  Bytes back(small.size());
  EXPECT_TRUE(kxModelsBytes_read(third.stream, back.data(), 5));
  EXPECT_EQ(back, small);
  EXPECT_TRUE(kxBaseStream_isAtEnd(third.stream));
}

// A document of some MiB saved twice, the second time into the kept array, and opened: the same
// bytes each time, every node back.
TEST_F(ModelsFile, ALargeDocumentSavesTheSameBytesAgain) {
  kxModelsManager* manager = newManager();
  kxModel* doc = kxModelsManager_registerModelClass(manager, "kxModel", "doc");
  // 8000 nodes make a file over 1 MiB, as asserted below.
  constexpr int nodes = 8000;
  for (int i = 0; i < nodes; ++i) kxBaseModel_addObject(doc, kxTestNewNode(("node" + std::to_string(i)).c_str()), true);
  std::string path = folder.path("large.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(manager, path.c_str()));
  Bytes first = kxTestFileBytes(path);
  ASSERT_GT(first.size(), size_t{1} << 20);
  // The second save goes into the kept array and must give the same bytes.
  ASSERT_TRUE(kxModelsManager_save(manager));
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(path), first), "same");
  kxModelsManager* reader = newManager();
  kxModelsManager_registerModelClass(reader, "kxModel", "doc");
  ASSERT_TRUE(kxModelsManager_open(reader, path.c_str()));
  // Every node comes back.
  EXPECT_EQ(kxBaseModel_getObjectsCount(kxModelsManager_getModel(reader, "doc")), nodes);
  std::string again = folder.path("again.kxm");
  ASSERT_TRUE(kxModelsManager_saveAs(reader, again.c_str()));
  // Saved again by a manager that only opened the file, the bytes equal the author's.
  EXPECT_EQ(kxTestFirstDifference(kxTestFileBytes(again), first), "same");
}
