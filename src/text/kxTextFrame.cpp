/*
 * A frame keeps its paragraphs in order in one list, starting with a single new paragraph made at
 * create. addParagraph sets the frame as the paragraph's parent before appending it, and
 * removeParagraph takes an entry out of the list without releasing it. destroy releases every
 * paragraph still listed.
 */
#include "kxTextFrame.h"

#include "kxPtrList.h"
#include "kxTextParagraph.h"

KX_DEFINE_CLASS(kxTextFrame)

namespace {

// Releases each listed paragraph, then empties the list so that no item is left pointing at a
// released paragraph.
void releaseParagraphs(kxPtrList* paragraphs) {
  for (kxListItem* item = paragraphs->first; item; item = item->next) {
    kxOOP_release(static_cast<kxTextParagraph*>(item->data));
  }
  kxList_empty(paragraphs);
}

}  // namespace

bool kxTextFrame::create(kxTextFrame* self) {
  if (!kxFields_create(self)) return false;
  // When the constructor returns null, addParagraph ignores it and the frame starts with no
  // paragraph.
  kxTextFrame_addParagraph(self, kxTextParagraph_ctor(nullptr, true));
  return true;
}

void kxTextFrame::destroy(kxTextFrame* self) {
  if (self->paragraphs) releaseParagraphs(self->paragraphs);
  kxFields_destroy(self);
}

void kxTextFrame::addParagraph(kxTextFrame* self, kxTextParagraph* paragraph) {
  if (!paragraph) return;
  kxTextParagraph_setParentFrame(paragraph, self);
  kxList_pushBack(self->paragraphs, paragraph);
}

// Only the first item holding this pointer is unlinked. The paragraph is neither released nor
// given a new parent frame.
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
