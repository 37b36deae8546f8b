// The module functions of kxasync: the task manager and the task class.
#pragma once

// Registers kxAsyncManager, then kxAsync, each unless registered already; never fails.
void kxasyncClassInit();
// Unregisters both classes by name in the same order; unknown names are ignored.
void kxasyncClassFree();
// The module's start-up work: none. Always true.
bool kxasyncMain();
