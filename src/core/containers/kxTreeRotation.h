// The rotations the balanced binary trees (kxAvlTree, kxRBTree) share: they relink nodes only;
// each tree keeps its own balance or colour bookkeeping. Item is a node with link(side), side 0
// the left child and 1 the right one.
#pragma once

#include "kxTypes.h"

// Lifts top's child on `side` above top and returns it: the child's inner subtree moves across to
// top.
template <class Item>
Item* kxTreeRotation_lift(Item* top, kxInt32 side) {
  Item* child = top->link(side);
  top->link(side) = child->link(1 - side);
  child->link(1 - side) = top;
  return child;
}

// Lifts the grandchild on the inner side of top's child on `side` above both and returns it.
template <class Item>
Item* kxTreeRotation_liftTwice(Item* top, kxInt32 side) {
  top->link(side) = kxTreeRotation_lift(top->link(side), 1 - side);
  return kxTreeRotation_lift(top, side);
}
