/*
 * Registers the manager class; the base operations do nothing: start, process and finish are
 * empty, isRunning is false, and the warning, error and task counts are 0.
 */
#include "kxTaskManager.h"

#include "kxTaskHandler.h"
#include "kxTaskHandlerItem.h"

KX_DEFINE_CLASS(kxTaskManager)

void kxTaskManager::start(kxTaskManager*, void*, void*, void*) {}
void kxTaskManager::process(kxTaskManager*, kxInt32) {}
void kxTaskManager::finish(kxTaskManager*) {}
bool kxTaskManager::isRunning(kxTaskManager*) { return false; }
kxInt32 kxTaskManager::getNumWarnings(kxTaskManager*) { return 0; }
kxInt32 kxTaskManager::getNumErrors(kxTaskManager*) { return 0; }
kxInt32 kxTaskManager::getNumTasks(kxTaskManager*) { return 0; }
