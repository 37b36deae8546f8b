// The object inspector over 1,000 selected objects of one class with 30 properties each, in one
// run: selecting them all and building the rows (a rebuild), then selecting one other object of
// the same class (the rows stay and re-read their values), then a model change (refresh only).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "kxBaseModel.h"
#include "kxModel.h"
#include "kxModelNode.h"
#include "kxPropertyTypes.h"
#include "kxPropertyView.h"
#include "kxSigSlot.h"
#include "kxapp.h"
#include "kxcore.h"
#include "kxgui.h"
#include "kxmodels.h"

// A node with 30 stored properties: ints and floats in three categories.
#define kxBenchNode_METHODS(X, C) X(C, OVERRIDE, initProperties)
struct kxBenchNode : kxModelNode {
  KX_MEMBERS(kxBenchNode, kxModelNode)
};
KX_CLASS(kxBenchNode)
KX_DEFINE_CLASS(kxBenchNode)

void kxBenchNode::initProperties(kxClassRecord* record) {
  // The two property types are registered here, before the loop below names them by their type
  // strings.
  kxClassEngine<kxIntPropertyType>::ensureRegistered();
  kxClassEngine<kxFloatPropertyType>::ensureRegistered();
  static const char* const categories[] = {"first", "second", "third"};
  // For example, i = 5 gives the name "p5", category "third" (5 % 3 = 2) and type "kxFloat"
  // because 5 is odd, so every even index, p0 included, is an int property.
  for (int i = 0; i < 30; ++i) {
    std::string name = "p" + std::to_string(i);
    kxObject_addProperty(record, name.c_str(), categories[i % 3], i % 2 ? "kxFloat" : "kxInt", {}, {}, 0, "kxBenchNode",
                         nullptr, nullptr, nullptr);
  }
}

namespace {

constexpr int kObjects = 1000;

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Selects the nodes with one selection signal.
void select(kxBaseModel* model, const std::vector<kxModelNode*>& nodes) {
  // While the signal is blocked, the clear and the additions cannot emit it one by one. The
  // earlier blocked state is then restored rather than just unblocked, and a single emit stands
  // for the whole change.
  bool blocked = kxSigSlot_setSignalBlocked(model, "sigObjectsSelectionChanged", true);
  kxBaseModel_clearObjectSelection(model);
  for (kxModelNode* node : nodes) kxBaseModel_addObjectSelection(model, node);
  kxSigSlot_setSignalBlocked(model, "sigObjectsSelectionChanged", blocked);
  kxSigSlot_emit(model, "sigObjectsSelectionChanged");
}

}  // namespace

int main() {
  kxcoreMain();
  kxappClassInit();
  kxmodelsClassInit();
  kxguiClassInit();
  kxguiMain();
  kxModel* model = kxModel_ctor(nullptr, true);
  kxBaseClass_ref(model);
  std::vector<kxModelNode*> nodes;
  // The loop runs kObjects + 1 times because of <=. The first 1,000 nodes make the large
  // selection, and the extra last node is the other object of the same class that is selected
  // alone later. Its p0 values cycle from 0 to 6.
  for (int i = 0; i <= kObjects; ++i) {
    kxBenchNode* node = kxBenchNode_ctor(nullptr, true);
    kxInt32 value = i % 7;
    kxObject_setProperty(node, "p0", "kxInt", &value);
    kxBaseModel_addObject(model, node, true);
    nodes.push_back(node);
  }
  kxPropertyView* view = kxPropertyView_ctor(nullptr, true);
  kxRect rect{0, 0, 400, 800};
  kxWidget_setRect(view, &rect);
  kxBaseView_setViewModel(view, model);
  std::vector<kxModelNode*> many(nodes.begin(), nodes.begin() + kObjects);

  // With the view detached, this timing covers only the model's own selection. Clearing the
  // selection before reattaching the view means the timed build starts from an empty selection.
  kxBaseView_setViewModel(view, nullptr);
  auto start = std::chrono::steady_clock::now();
  select(model, many);
  double selectOnly = since(start);
  kxBaseModel_clearObjectSelection(model);
  kxBaseView_setViewModel(view, model);
  start = std::chrono::steady_clock::now();
  select(model, many);
  double build = since(start);
  start = std::chrono::steady_clock::now();
  // nodes.back() is outside many, so this swaps the 1,000-object selection for one object of the
  // same class.
  select(model, {nodes.back()});
  double other = since(start);
  start = std::chrono::steady_clock::now();
  // This is timed on its own, with the selection unchanged, for the printed model-change figure.
  kxPropertyView_buildOrUpdate(view, true);
  double refresh = since(start);
  std::printf("select %d objects in the model alone: %8.2f ms\n", kObjects, selectOnly);
  std::printf("select %d objects x 30 properties and build: %8.2f ms\n", kObjects, build);
  std::printf("select another object of the class (rows kept, values re-read): %8.2f ms\n", other);
  std::printf("model change, one object (refresh only): %8.2f ms\n", refresh);
  kxOOP_release(view);
  kxOOP_release(model);
  return 0;
}
