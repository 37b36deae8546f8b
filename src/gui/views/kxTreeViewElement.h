// kxTreeViewElement: the row of a model tree view; column 0 carries the node it shows as its
// data (never owned).
//
// A row made by the view holds only its node and the node's image, and shows the node's own name,
// until a cell is first set or fetched (getElement): the cells are then made from the node's
// name, the node and the image, and the node's "signameChanged" is connected to
// setFirstColumnText. Until then the row answers column 0's text, data, image, font and
// visibility from those, so that painting, sorting and queries make no cells and a rename needs
// nothing. The view hears the row's expanding by a direct call, not a connection per row.
#pragma once

#include "kxTreeWidgetElement.h"

struct kxModelNode;

#define kxTreeViewElement_METHODS(X, C)                                                        \
  X(C, OVERRIDE, create)                                                                       \
  X(C, OVERRIDE, destroy)                                                                      \
  /* setText(text, 0) once the cells exist; the slot of the node's "signameChanged". */        \
  X(C, NEW, void, setFirstColumnText, kxString* text)                                          \
  /* Makes the cells from the node first when the row has none yet. */                         \
  X(C, OVERRIDE, getElement)                                                                   \
  X(C, OVERRIDE, getText)                                                                      \
  X(C, OVERRIDE, getData)                                                                      \
  X(C, OVERRIDE, getImage)                                                                     \
  X(C, OVERRIDE, getFont)                                                                      \
  X(C, OVERRIDE, getVisible)                                                                   \
  /* Then hands the change to the slotExpandedChanged of the view whose tree holds the row. */ \
  X(C, OVERRIDE, setExpanded)

#define kxTreeViewElement_FIELDS(X, C)             \
  /* The node shown; not owned. */                 \
  X(C, LINK, kxModelNode, node)                    \
  /* Column 0's image until the cells are made. */ \
  X(C, HOLD, kxImage, image)
struct kxTreeViewElement : kxTreeWidgetElement {
  KX_MEMBERS(kxTreeViewElement, kxTreeWidgetElement)
  KX_FIELDS(kxTreeViewElement)
};
KX_CLASS(kxTreeViewElement)

// Makes row show node with image (may be null) in column 0 without making its cells.
void kxTreeViewElement_show(kxTreeViewElement* row, kxModelNode* node, kxImage* image);
