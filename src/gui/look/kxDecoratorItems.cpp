/*
 * Defines the registry table class over kxDecoratorItemRecord values.
 */
#include "kxDecoratorItems.h"

KX_DEFINE_RECORD_ARRAY(kxDecoratorItems, kxDecoratorItemRecord)
