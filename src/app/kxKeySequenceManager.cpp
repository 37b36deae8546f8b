/*
 * Keeps the keys held down as an ordered list without duplicates, and turns it into shortcut text.
 * addKey and removeKey keep the list in step with presses and releases. getSequenceString reads it
 * front to back, putting each code's piece after a "+": the display name of a special key, or the
 * character of a printable one. For example, a held Meta key followed by 'c' gives "Meta+c".
 */
#include "kxKeySequenceManager.h"

#include <cstdio>

#include "kxIntList.h"
#include "kxKeys.h"
#include "kxListItem.h"
#include "kxString.h"

KX_DEFINE_CLASS(kxKeySequenceManager)

void kxKeySequenceManager::addKey(kxKeySequenceManager* self, kxInt32 code) {
  // A null list means the owned field was not made; the two marker codes are never stored.
  if (!self->sequence || code == kxKey_Unknow || code == kxKey_None) return;
  // The lookup first keeps a key held twice from appearing twice, so its press order stays the
  // first one.
  if (!kxList_find(self->sequence, &code)) kxList_pushBack(self->sequence, &code);
}

void kxKeySequenceManager::removeKey(kxKeySequenceManager* self, kxInt32 code) {
  if (!self->sequence) return;
  kxListItem* item = kxList_find(self->sequence, &code);
  if (item) kxList_removeItem(self->sequence, item);
}

void kxKeySequenceManager::clear(kxKeySequenceManager* self) {
  if (self->sequence) kxList_empty(self->sequence);
}

kxInt32 kxKeySequenceManager::getSize(kxKeySequenceManager* self) {
  return self->sequence ? kxContainer_getSize(self->sequence) : 0;
}

kxIntList* kxKeySequenceManager::getSequence(kxKeySequenceManager* self) { return self->sequence; }

namespace {

// One code's piece of the text: a display name, nothing for kxKey_None, else the character of
// the code's low byte.
void appendPiece(kxString* out, kxInt32 code) {
  // Starts empty, so kxKey_None adds an empty string to the text.
  char piece[128] = "";
  const kxKeyData* key = kxKeys_find(code);
  // kxKey_Unknow has a table entry but takes the character branch instead of its display name.
  if (key && code != kxKey_Unknow) {
    std::snprintf(piece, sizeof piece, "%s", key->displayName);
  } else if (code != kxKey_None) {
    // Only the low byte counts: 99 and 355 (0x163) both give "c".
    std::snprintf(piece, sizeof piece, "%c", static_cast<char>(code & 0xff));
  }
  kxString_cat(out, kxString_newString(piece));
}

}  // namespace

bool kxKeySequenceManager::getSequenceString(kxKeySequenceManager* self, kxString* out) {
  if (!out) return false;
  // out is emptied before the size check, so a false return also leaves it empty.
  kxString_set(out, "");
  if (getSize(self) == 0) return false;
  bool first = true;
  // getSize above returned non-zero, so the list exists here.
  for (kxListItem* item = self->sequence->first; item; item = item->next) {
    kxInt32 code = *static_cast<kxInt32*>(item->data);
    // Skipped before the separator, so a kxKey_None in the list leaves no empty piece between two
    // "+".
    if (code == kxKey_None) continue;
    if (!first) kxString_cat(out, kxString_newString("+"));
    appendPiece(out, code);
    first = false;
  }
  return true;
}
