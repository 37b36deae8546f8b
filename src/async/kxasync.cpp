/*
 * Registers and frees the async module's two classes through one type list, manager first;
 * start-up does nothing.
 */
#include "kxasync.h"

#include "kxAsync.h"
#include "kxAsyncManager.h"
#include "kxModuleClasses.h"

using kxasyncClasses = kxModuleClassList<kxAsyncManager, kxAsync>;

void kxasyncClassInit() { kxModuleClasses_register(kxasyncClasses{}); }

void kxasyncClassFree() { kxModuleClasses_free(kxasyncClasses{}); }

bool kxasyncMain() { return true; }
