/*
 * Defines the scheme table class over kxColorSchemeRecord values.
 */
#include "kxColorSchemes.h"

KX_DEFINE_RECORD_ARRAY(kxColorSchemes, kxColorSchemeRecord)
