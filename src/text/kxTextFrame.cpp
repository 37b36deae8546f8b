#include "kxTextFrame.h"

#include "kxPtrList.h"
#include "kxTextParagraph.h"

KX_DEFINE_CLASS(kxTextFrame)

namespace {

void releaseParagraphs(kxPtrList* paragraphs) {
  for (kxListItem* item = paragraphs->first; item; item = item->next) {
    kxOOP_release(static_cast<kxTextParagraph*>(item->data));
  }
  kxList_empty(paragraphs);
}

}  // namespace

bool kxTextFrame::create(kxTextFrame* self) {
  if (!kxSuper<kxTextFrame>()->create(self)) return false;
  self->paragraphs = kxPtrList_ctor(nullptr, true);
  if (!self->paragraphs) return false;
  kxTextFrame_addParagraph(self, kxTextParagraph_ctor(nullptr, true));
  return true;
}

// A clone starts with no paragraphs of its own: it must not share the source's list.
kxBaseClass* kxTextFrame::clone(kxTextFrame* self, kxBaseClass* destination) {
  kxBaseClass* result = kxSuper<kxTextFrame>()->clone(self, destination);
  if (!result) return nullptr;
  auto* copy = static_cast<kxTextFrame*>(result);
  copy->paragraphs = kxPtrList_ctor(nullptr, true);
  return copy->paragraphs ? result : nullptr;
}

void kxTextFrame::destroy(kxTextFrame* self) {
  if (self->paragraphs) releaseParagraphs(self->paragraphs);
  kxOOP_release(self->paragraphs);
  self->paragraphs = nullptr;
  kxSuper<kxTextFrame>()->destroy(self);
}

void kxTextFrame::addParagraph(kxTextFrame* self, kxTextParagraph* paragraph) {
  if (!paragraph) return;
  kxTextParagraph_setParentFrame(paragraph, self);
  kxList_pushBack(self->paragraphs, paragraph);
}

void kxTextFrame::removeParagraph(kxTextFrame* self, kxTextParagraph* paragraph) {
  for (kxListItem* item = self->paragraphs->first; item; item = item->next) {
    if (item->data == paragraph) {
      kxList_removeItem(self->paragraphs, item);
      return;
    }
  }
}

kxTextParagraph* kxTextFrame::getParagraph(kxTextFrame* self, kxInt32 index) {
  return static_cast<kxTextParagraph*>(kxList_getAt(self->paragraphs, index));
}
