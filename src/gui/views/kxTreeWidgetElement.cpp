/*
 * Implements one row of the tree: it keeps the row's child list, its per-column cells, its depth,
 * and its open and selected flags. The tree's layout assigns each row its rect. attach spreads the
 * owning tree and the depth down a subtree; insertChild, deleteChild and clear keep parent links
 * in step and tell the tree to rebuild its visible rows. Cells come from an array grown on demand
 * by getElement, and every text, image, font, data and visibility accessor goes through it.
 * Painting draws, in order, the selection band and then each visible column, with the expander and
 * an indented clip in column 0. Every row shares two expander images, which are fetched once and
 * released when the class is destroyed.
 */
#include "kxTreeWidgetElement.h"

#include <algorithm>
#include <cstdlib>

#include "kxBaseDecorator.h"
#include "kxBaseElement.h"
#include "kxControls.h"
#include "kxGuiDefaults.h"
#include "kxImage.h"
#include "kxPainter.h"
#include "kxPalette.h"
#include "kxString.h"
#include "kxTreeElementArray.h"
#include "kxTreeWidget.h"

KX_DEFINE_CLASS(kxTreeWidgetElement)

namespace {

// The closed and open expander images, shared by every row; fetched by the first row made.
kxImage* expanders[2] = {nullptr, nullptr};

void fetchExpanders() {
  // If either image is already held, nothing is fetched again. Without a decorator the next row
  // made tries again.
  if (expanders[0] || expanders[1]) return;
  kxBaseDecorator* decorator = kxGuiDefaults_getDecorator();
  if (!decorator) return;
  const char* const names[2] = {"kx_treeclosed", "kx_treeopen"};
  for (int i = 0; i < 2; ++i) {
    expanders[i] = kxBaseDecorator_getImage(decorator, names[i]);
    // Each fetched image is referenced so it outlives the decorator's own use; classDestroy drops
    // the reference.
    if (expanders[i]) kxBaseClass_ref(expanders[i]);
  }
}

// The tree's content width plus its horizontal scroll: what a row's highlight and content span.
kxInt32 spanOf(kxTreeWidget* tree) { return std::abs(tree->scrollX) + kxWidget_getWidth(tree); }

// Marks the tree's visible rows for rebuilding and asks for a new layout.
void relayout(kxTreeWidgetElement* row) {
  if (row->tree) kxBaseScrollable_updateContent(row->tree);
}

// Draws image fitted into box at (0, centre) of a row h high; answers the fitted size.
void drawFitted(kxPainter* painter, kxImage* image, kxSize box, kxInt32 y) {
  kxSize is = kxControls_imageSize(image);
  if (is.w <= 0 || is.h <= 0) return;
  // The image is scaled uniformly into box and drawn at x 0, its centre at y. A 9-high fit centred
  // at 4 starts at 0, filling the expander clip.
  kxSize fit = kxPainter_getUniformSize(is.w, is.h, box.w, box.h);
  kxPainter_drawImage(painter, image, 0, 0, 0, y - fit.h / 2, is.w, is.h, fit.w, fit.h);
}

void paintExpander(kxTreeWidgetElement* self, kxPainter* painter) {
  kxRect box;
  if (!kxTreeWidgetElement_getSubRect(self, kxTreeElementPart_Expander, &box)) return;
  kxPainter_pushClipRect(painter, &box);
  // Image 1 is the open expander and image 0 the closed one.
  if (kxImage* image = expanders[self->expanded ? 1 : 0]) drawFitted(painter, image, {9, 9}, 4);
  kxPainter_popClipRect(painter);
}

void paintColumn(kxTreeWidgetElement* self, kxPainter* painter, kxInt32 column, kxInt32 h) {
  kxTreeWidget* tree = self->tree;
  kxInt32 fh = kxControls_fontHeight(kxTreeWidgetElement_getFont(self, column));
  // Text starts 10 in, or 10 past the image size when the cell has an image, so texts line up
  // across rows of one column.
  kxInt32 textX = 10;
  if (kxImage* image = kxTreeWidgetElement_getImage(self, column)) {
    drawFitted(painter, image, tree->imageSize, h / 2);
    textX = tree->imageSize.w + 10;
  }
  kxInt32 role = self->selected ? kxPaletteRole_SelectionText : kxPaletteRole_FieldText;
  kxPainter_setColor(painter, kxControls_color(tree, role));
  // Text is centred vertically: with h 24 and a font 16 high it starts at y 4.
  kxPainter_drawText(painter, kxTreeWidgetElement_getText(self, column), textX, h / 2 - fh / 2, kxTextAlign_Left);
}

}  // namespace

void kxTreeWidgetElement_attach(kxTreeWidgetElement* row, kxTreeWidget* tree) {
  row->tree = tree;
  // The root has no parent and keeps its own level; each other row is one deeper than its parent,
  // for example 1 for a top row and 2 below it.
  if (row->parent) row->level = row->parent->level + 1;
  kxTreeWidgetElement_forChildren(row, [&](kxTreeWidgetElement* child) {
    // Parent links are reset from the list, so a subtree moved in whole ends up consistent.
    child->parent = row;
    kxTreeWidgetElement_attach(child, tree);
  });
}

bool kxTreeWidgetElement_hasChildren(kxTreeWidgetElement* row) {
  return row->children && kxContainer_getSize(row->children) > 0;
}

bool kxTreeWidgetElement::create(kxTreeWidgetElement* self) {
  if (!kxFields_create(self)) return false;
  // New rows start open, so their children show as soon as they are added.
  self->expanded = 1;
  self->selected = 0;
  self->level = 0;
  self->rect = {0, 0, 0, 0};
  fetchExpanders();
  return true;
}

void kxTreeWidgetElement::destroy(kxTreeWidgetElement* self) {
  // Children are released first, while the child list still exists.
  if (self->children) kxTreeWidgetElement_clear(self);
  kxFields_destroy(self);
}

kxBaseClass* kxTreeWidgetElement::clone(kxTreeWidgetElement* self, kxTreeWidgetElement* destination) {
  if (!kxFields_clone(self, destination)) return nullptr;
  // The copy drops the cloned child list and has no child rows of its own.
  kxOOP_releaseField(destination->children);
  return destination;
}

void kxTreeWidgetElement::addChild(kxTreeWidgetElement* self, kxTreeWidgetElement* child) {
  kxTreeWidgetElement_insertChild(self, -1, child);
}

void kxTreeWidgetElement::setParent(kxTreeWidgetElement* self, kxTreeWidgetElement* parent) { self->parent = parent; }

kxSize kxTreeWidgetElement::getPreferredSize(kxTreeWidgetElement* self) {
  kxInt32 n = self->tree ? kxTreeWidget_getColumnCount(self->tree) : 0;
  // A row outside a tree, or in one without columns, is only the 8 of padding high.
  if (n <= 0) return {0, 8};
  kxInt32 width = 0, height = 0;
  for (kxInt32 j = 0; j < n; ++j) {
    if (!kxTreeWidgetElement_getVisible(self, j)) continue;
    // Width counts columns whose cell is visible in this row.
    width += kxTreeWidget_getColumnWidth(self->tree, j);
    // The last visible cell decides, not the tallest one.
    height = kxControls_fontHeight(kxTreeWidgetElement_getFont(self, j));
    // A cell with an image is at least the tree's image height: a 14-high font with 16-high images
    // gives 16, plus 8 of padding, 24.
    if (kxTreeWidgetElement_getImage(self, j)) height = std::max(height, self->tree->imageSize.h);
  }
  return {width, height + 8};
}

void kxTreeWidgetElement::paint(kxTreeWidgetElement* self, kxPainter* painter) {
  kxTreeWidget* tree = self->tree;
  if (!tree) return;
  kxInt32 h = self->rect.h;
  if (self->selected) {
    // The band spans the tree's width plus its horizontal scroll, matching the row box the tree
    // clips to.
    kxRect band{0, 0, spanOf(tree), h};
    kxPainter_setColor(painter, kxControls_color(tree, kxPaletteRole_Selection));
    kxPainter_fillRect(painter, &band);
  }
  kxInt32 x = 0;
  kxInt32 n = kxTreeWidget_getColumnCount(tree);
  for (kxInt32 j = 0; j < n; ++j) {
    // Hidden columns are skipped and add no width, so the columns after them shift left.
    if (!kxTreeWidget_getColumnVisible(tree, j)) continue;
    kxInt32 w = kxTreeWidget_getColumnWidth(tree, j);
    kxRect column{x, 0, w, h};
    kxPainter_pushClipRect(painter, &column);
    kxRect content;
    if (j == 0) {
      paintExpander(self, painter);
      // In column 0 the text is clipped to the indented content area, which starts at level*18+10
      // and leaves room for the expander.
      kxTreeWidgetElement_getSubRect(self, kxTreeElementPart_Content, &content);
      kxPainter_pushClipRect(painter, &content);
    }
    paintColumn(self, painter, j, h);
    if (j == 0) kxPainter_popClipRect(painter);
    kxPainter_popClipRect(painter);
    x += w;
  }
}

void kxTreeWidgetElement::setSelected(kxTreeWidgetElement* self, bool selected) { self->selected = selected; }

bool kxTreeWidgetElement::isSelected(kxTreeWidgetElement* self) { return self->selected; }

void kxTreeWidgetElement::setExpanded(kxTreeWidgetElement* self, bool expanded) {
  self->expanded = expanded;
  // Only the row list is marked stale; the caller is left to request any repaint.
  if (self->tree) kxTreeWidget_rowsChanged(self->tree);
  kxSigSlot_emit<"sigExpandedChanged">(self, self, static_cast<kxUInt8>(expanded));
}

bool kxTreeWidgetElement::isExpanded(kxTreeWidgetElement* self) { return self->expanded; }

bool kxTreeWidgetElement::getSubRect(kxTreeWidgetElement* self, kxInt32 part, kxRect* rect) {
  if (!rect) return false;
  *rect = {0, 0, 0, 0};
  kxInt32 h = self->rect.h;
  // A row without children has no expander: the rect stays zero and false is returned. At level 1
  // with h 24 the box is 9 by 9 at (6, 8).
  if (part == kxTreeElementPart_Expander && kxTreeWidgetElement_hasChildren(self)) {
    *rect = {self->level * 18 - 12, h / 2 - 4, 9, 9};
    return true;
  }
  if (part == kxTreeElementPart_Content && self->tree) {
    *rect = {self->level * 18 + 10, 0, spanOf(self->tree), h};
    return true;
  }
  return false;
}

void kxTreeWidgetElement::insertChild(kxTreeWidgetElement* self, kxInt32 index, kxTreeWidgetElement* child) {
  // A row can't be its own child; a null child is ignored.
  if (!child || child == self) return;
  if (!self->children) self->children = kxPtrList_ctor(nullptr, true);
  if (!self->children) return;
  // A negative index appends. A non-negative index inserts before the item at that position, or
  // appends when there is none.
  kxListItem* before = index < 0 ? nullptr : kxList_getItemAt(self->children, index);
  if (before) {
    kxList_insertPrev(self->children, before, child);
  } else {
    kxList_pushBack(self->children, child);
  }
  kxTreeWidgetElement_setParent(child, self);
  // The child takes this row's tree, which is null while this row is detached.
  kxTreeWidgetElement_attach(child, self->tree);
  relayout(self);
}

void kxTreeWidgetElement::clear(kxTreeWidgetElement* self) {
  while (auto* child = self->children ? static_cast<kxTreeWidgetElement*>(kxList_getFront(self->children)) : nullptr) {
    kxList_popFront(self->children);
    // The parent link is cut before the release, so the child never points back into this list.
    child->parent = nullptr;
    kxOOP_release(child);
  }
  // Only marks the rows stale, with no repaint request, unlike deleteChild.
  if (self->tree) kxTreeWidget_rowsChanged(self->tree);
}

void kxTreeWidgetElement::deleteChild(kxTreeWidgetElement* self, kxTreeWidgetElement* child) {
  // A row that is not in this list is left alone.
  kxListItem* item = child && self->children ? kxList_find(self->children, child) : nullptr;
  if (!item) return;
  kxList_removeItem(self->children, item);
  child->parent = nullptr;
  kxOOP_release(child);
  relayout(self);
}

void kxTreeWidgetElement::setText(kxTreeWidgetElement* self, kxString* text, kxInt32 column) {
  if (kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column)) kxBaseElement_setText(cell, text);
}

kxString* kxTreeWidgetElement::getText(kxTreeWidgetElement* self, kxInt32 column) {
  kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column);
  return cell ? kxBaseElement_getText(cell) : nullptr;
}

void kxTreeWidgetElement::setImage(kxTreeWidgetElement* self, kxImage* image, kxInt32 column) {
  if (kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column)) kxBaseElement_setImage(cell, image);
}

kxImage* kxTreeWidgetElement::getImage(kxTreeWidgetElement* self, kxInt32 column) {
  kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column);
  return cell ? kxBaseElement_getImage(cell) : nullptr;
}

void kxTreeWidgetElement::setFont(kxTreeWidgetElement* self, kxFont* font, kxInt32 column) {
  if (kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column)) kxBaseElement_setFont(cell, font);
}

kxFont* kxTreeWidgetElement::getFont(kxTreeWidgetElement* self, kxInt32 column) {
  kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column);
  return cell ? kxBaseElement_getFont(cell) : nullptr;
}

void kxTreeWidgetElement::setData(kxTreeWidgetElement* self, void* data, kxInt32 column) {
  if (kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column)) kxBaseElement_setData(cell, data);
}

void* kxTreeWidgetElement::getData(kxTreeWidgetElement* self, kxInt32 column) {
  kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column);
  return cell ? kxBaseElement_getData(cell) : nullptr;
}

kxBaseElement* kxTreeWidgetElement::getElement(kxTreeWidgetElement* self, kxInt32 column) {
  if (column < 0) return nullptr;
  // The cell array is made on first use and grown to column+1, so a read of column 3 on a row with
  // one cell adds three cells. A negative column, or a failed allocation, gives null.
  if (!self->cells) self->cells = kxTreeElementArray_ctor(nullptr, true);
  if (!self->cells) return nullptr;
  if (column >= kxContainer_getSize(self->cells) && !kxArray_resize(self->cells, column + 1)) return nullptr;
  return static_cast<kxBaseElement*>(kxArray_getAt(self->cells, column));
}

void kxTreeWidgetElement::setVisible(kxTreeWidgetElement* self, bool visible, kxInt32 column) {
  if (kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column)) kxBaseElement_setVisible(cell, visible);
}

bool kxTreeWidgetElement::getVisible(kxTreeWidgetElement* self, kxInt32 column) {
  kxBaseElement* cell = kxTreeWidgetElement_getElement(self, column);
  // A column with no cell counts as hidden.
  return cell && kxBaseElement_getVisible(cell);
}

void kxTreeWidgetElement::classDestroy(kxClassRecord*) {
  // Releases the shared expander images once the class is gone.
  for (kxImage*& image : expanders) {
    kxOOP_releaseField(image);
  }
}
