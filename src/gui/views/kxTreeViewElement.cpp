#include "kxTreeViewElement.h"

KX_DEFINE_CLASS(kxTreeViewElement)

bool kxTreeViewElement::create(kxTreeViewElement* self) { return kxSuper<kxTreeViewElement>()->create(self); }

void kxTreeViewElement::destroy(kxTreeViewElement* self) { kxSuper<kxTreeViewElement>()->destroy(self); }

void kxTreeViewElement::setFirstColumnText(kxTreeViewElement* self, kxString* text) {
  kxTreeWidgetElement_setText(self, text, 0);
}
