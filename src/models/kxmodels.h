// The module functions of kxmodels: model nodes, models and their selection, the models manager
// with its models file, undo and redo, and progress reporting.
#pragma once

// Registers the module's classes unless registered already; never fails.
void kxmodelsClassInit();
// Unregisters the module's classes by name; unknown names are ignored.
void kxmodelsClassFree();
// The module's start-up work: none. Always 1.
int kxmodelsMain();
