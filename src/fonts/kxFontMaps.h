// The fonts module's typed maps: ordered maps keyed by kxString texts (compared byte-wise) that
// only fix their element model.
//
// kxStringHandlerReferenceMap    handler class name -> kxReference to the handler
// kxStringImageFontPathMap       image font name    -> kxImageFontInfo, by value
// kxStringImageFontObserverMap   image font key     -> kxObserver of a kxImageFont
// kxStringTTFFontInfoMap         family-style key   -> kxTTFFontInfo, by value
// kxStringTTFontObserverMap      TrueType font key  -> kxObserver of a kxTTFFont
//
// Records kept by value are compared byte for byte.
#pragma once

#include "kxMap.h"
#include "kxMapIterator.h"

KX_TYPED_MAP(kxStringHandlerReferenceMap, kxMap)
KX_TYPED_MAP(kxStringImageFontPathMap, kxMap)
KX_TYPED_MAP(kxStringImageFontObserverMap, kxMap)
KX_TYPED_MAP(kxStringTTFFontInfoMap, kxMap)
KX_TYPED_MAP(kxStringTTFontObserverMap, kxMap)

// Calls visit(entry) for each entry of the map in key order until visit answers true; answers
// whether it did. Nothing for a null map.
template <class Visit>
bool kxFontMaps_forEach(kxMap* map, Visit&& visit) {
  if (!map) return false;
  alignas(kxMapIterator) unsigned char memory[sizeof(kxMapIterator)];
  kxMapIterator* walk = kxMapIterator_ctor(memory, true);
  bool stopped = false;
  for (kxContainerItem* entry = kxIterator_first(walk, map); entry && !stopped; entry = kxIterator_next(walk)) {
    stopped = visit(static_cast<kxMapItem*>(entry));
  }
  kxBaseClass_destroy(walk);
  return stopped;
}
