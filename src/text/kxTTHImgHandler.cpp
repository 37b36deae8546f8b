/*
 * The img tag loads the named image and inserts it at the cursor. It returns what argument
 * extraction took, whether or not an image loaded.
 */
#include "kxTTHImgHandler.h"

#include "kxImage.h"
#include "kxStringArray.h"
#include "kxTextCursor.h"

KX_DEFINE_CLASS(kxTTHImgHandler)

kxInt32 kxTTHImgHandler::tagStart(kxTTHImgHandler*, kxTextCursor* cursor, kxTagState*, const char* arguments) {
  kxStringArray* pieces = kxStringArray_ctor(nullptr, true);
  kxInt32 taken = 0;
  // Only exactly one piece loads an image; any other count inserts nothing.
  if (kxTextTagHandler_extractTags(arguments, pieces, &taken) && kxContainer_getSize(pieces) == 1) {
    kxImage* image = kxImage_loadImage(kxString_get(static_cast<kxString*>(kxArray_getAt(pieces, 0))));
    kxTextCursor_insertImage(cursor, image);
    // The element holds its own share; an image nobody took is freed here.
    if (image && kxBaseClass_getRefCount(image) == 0) kxOOP_release(image);
  }
  kxOOP_release(pieces);
  return taken;
}

const char* kxTTHImgHandler::getHandledTag(kxTTHImgHandler*) { return "img"; }
