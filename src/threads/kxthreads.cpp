/*
 * Passes the three thread classes, as template arguments, to the shared register and free helpers;
 * main has no work.
 */
#include "kxthreads.h"

#include "kxModuleClasses.h"

#include "kxMutex.h"
#include "kxReadWriteLock.h"
#include "kxThread.h"
#include "kxos.h"

void kxthreadsClassInit() { kxModuleClasses_register<kxMutex, kxReadWriteLock, kxThread>(); }

void kxthreadsClassFree() { kxModuleClasses_free<kxMutex, kxReadWriteLock, kxThread>(); }

bool kxthreadsMain() { return true; }
