// The module functions of kxthreads: the mutex, the reader/writer lock and the thread class.
#pragma once

// Registers kxMutex, kxReadWriteLock and kxThread, in this order, each unless registered already.
void kxthreadsClassInit();
// Unregisters the three classes by name; unknown names are ignored.
void kxthreadsClassFree();
// The module's start-up work: none. Always true.
bool kxthreadsMain();
