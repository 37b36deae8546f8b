/*
 * Registers the task class; its base reports empty text and zero informations, warnings and
 * errors.
 */
#include "kxTaskHandler.h"

KX_DEFINE_CLASS(kxTaskHandler)

const char* kxTaskHandler::getText(kxTaskHandler*) { return ""; }
kxInt32 kxTaskHandler::getNumInformations(kxTaskHandler*) { return 0; }
kxInt32 kxTaskHandler::getNumWarnings(kxTaskHandler*) { return 0; }
kxInt32 kxTaskHandler::getNumErrors(kxTaskHandler*) { return 0; }
