// The model the tree benchmarks build: groups, each with its children, every node named
// "group g" or "item g.c".
#pragma once

#include <cstdio>
#include <vector>

#include "kxModel.h"
#include "kxString.h"

// A new model of `groups` groups of `perGroup` children, referenced once by the caller; with
// `nodes`, every node is appended to it in pre-order.
inline kxModel* kxModelBench_build(int groups, int perGroup, std::vector<kxModelNode*>* nodes = nullptr) {
  kxModel* model = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(model);
  char name[32];
  for (int g = 0; g < groups; ++g) {
    kxModelNode* group = kxModelNode_ctor(nullptr, true);
    std::snprintf(name, sizeof name, "group %d", g);
    kxObject_setName(group, kxString_newString(name));
    kxBaseModel_addObject(model, group, true);
    if (nodes) nodes->push_back(group);
    for (int c = 0; c < perGroup; ++c) {
      kxModelNode* child = kxModelNode_ctor(nullptr, true);
      std::snprintf(name, sizeof name, "item %d.%d", g, c);
      kxObject_setName(child, kxString_newString(name));
      kxBaseModel_addChildObject(model, group, child, true);
      if (nodes) nodes->push_back(child);
    }
  }
  return model;
}
