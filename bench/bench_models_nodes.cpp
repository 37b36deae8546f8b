// What an engine object and a model node cost: the bytes and heap blocks of a bare object of each
// engine class, of a model node after each step of the tree benchmark's model building (made,
// named, added to a model), and the time to build that benchmark's 100,000-node model. Needs no
// window. "bench_models_nodes build N" only repeats the model building N times, for a profiler.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kxMemBench.h"
#include "kxModelBench.h"
#include "kxModel.h"
#include "kxString.h"
#include "kxmodels.h"

namespace {

constexpr int kGroups = 1000, kPerGroup = 99, kItems = 10000;

template <class Make>
void printObjects(const char* what, Make make) {
  std::vector<kxBaseClass*> objects;
  objects.reserve(kItems);
  kxMemBenchLive before = kxMemBench_live();
  for (int i = 0; i < kItems; ++i) objects.push_back(make());
  kxMemBench_print(what, before, kItems);
  for (kxBaseClass* object : objects) kxOOP_release(object);
}

// The cost of a node after each step, the steps of one node taken for all nodes in turn.
void printNodeSteps() {
  kxModel* model = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(model);
  kxModelNode* group = kxModelNode_ctor(nullptr, true);
  kxBaseModel_addObject(model, group, true);
  std::vector<kxModelNode*> nodes(kItems);
  kxMemBenchLive before = kxMemBench_live();
  for (kxModelNode*& node : nodes) node = kxModelNode_ctor(nullptr, true);
  kxMemBench_print("model node: made", before, kItems);
  char name[32];
  for (int i = 0; i < kItems; ++i) {
    std::snprintf(name, sizeof name, "item %d", i);
    kxObject_setName(nodes[size_t(i)], kxString_newString(name));
  }
  kxMemBench_print("model node: + named", before, kItems);
  for (kxModelNode* node : nodes) kxBaseModel_addChildObject(model, group, node, true);
  kxMemBench_print("model node: + added to a model", before, kItems);
  kxOOP_release(model);
}

double buildMilliseconds() {
  auto start = std::chrono::steady_clock::now();
  kxModel* model = kxModelBench_build(kGroups, kPerGroup);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  kxOOP_release(model);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  kxmodelsClassInit();
  if (argc == 3 && std::strcmp(argv[1], "build") == 0) {
    for (int i = std::atoi(argv[2]); i > 0; --i) buildMilliseconds();
    return 0;
  }
  // The first build takes its memory fresh from the system, as the tree benchmark's does; the
  // second reuses the first's.
  double first = buildMilliseconds();
  double again = buildMilliseconds();
  std::printf("build the model (%d nodes)         %9.1f ms (again: %.1f ms)\n", kGroups * (kPerGroup + 1), first, again);
  printObjects("bare kxSigSlot", [] { return kxSigSlot_ctor(nullptr, true); });
  printObjects("bare kxObject", [] { return kxObject_ctor(nullptr, true); });
  printObjects("bare kxTree", [] { return kxTree_ctor(nullptr, true); });
  printObjects("bare kxModelNode", [] { return kxModelNode_ctor(nullptr, true); });
  printNodeSteps();

  return 0;
}
