/*
 * Registers the message class; its base returns null message, description and object, and kind 0,
 * an information.
 */
#include "kxTaskHandlerItem.h"

KX_DEFINE_CLASS(kxTaskHandlerItem)

kxString* kxTaskHandlerItem::getMessage(kxTaskHandlerItem*) { return nullptr; }
kxString* kxTaskHandlerItem::getDescription(kxTaskHandlerItem*) { return nullptr; }
kxInt32 kxTaskHandlerItem::getKind(kxTaskHandlerItem*) { return 0; }
kxObject* kxTaskHandlerItem::getObject(kxTaskHandlerItem*) { return nullptr; }
