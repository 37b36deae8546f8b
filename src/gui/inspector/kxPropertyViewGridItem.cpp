/*
 * Creates the row record with zero conflicts, and turns a shown target's property change into a
 * deferred model update.
 */
#include "kxPropertyViewGridItem.h"

#include "kxBaseModel.h"
#include "kxPropertyView.h"

KX_DEFINE_CLASS(kxPropertyViewGridItem)

bool kxPropertyViewGridItem::create(kxPropertyViewGridItem* self) {
  if (!kxFields_create(self)) return false;
  self->conflicts = 0;
  return true;
}

void kxPropertyViewGridItem::slotPropertyChanged(kxPropertyViewGridItem* self, kxObject* object) {
  // Rows without a view, and changes to objects outside its targets, post nothing.
  if (!self->view || !kxPropertyView_isInTargets(self->view, object)) return;
  if (kxBaseModel* model = kxBaseView_getViewModel(self->view)) kxBaseModel_postDeferredUpdate(model);
}
