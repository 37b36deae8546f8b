// The module functions of kxapp: events, key sequences, timers, plug-ins and the application.
#pragma once

// Registers the module's classes, each unless registered already; never fails.
void kxappClassInit();
// Unregisters them by name in the same order; unknown names are ignored.
void kxappClassFree();
// The module's start-up work: none. Always true.
bool kxappMain();
