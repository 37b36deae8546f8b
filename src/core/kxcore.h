// The core module's functions: class registration, start-up work and class release.
#pragma once

// Registers the core module's classes in their fixed order; classes registered already are
// skipped, so a second call changes nothing.
void kxcoreClassInit();
// Sets the property information of the object name and registers the twelve standard unit types
// with their symbols; returns 1.
int kxcoreMain();
// Unregisters the core module's classes by name; unknown names are ignored.
void kxcoreClassFree();
