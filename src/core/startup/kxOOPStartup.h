// The engine's start-up and exit-time clean-up, the resource hook, and the class queries that
// answer in strings and containers.
#pragma once

#include "kxOOP.h"

struct kxString;
struct kxStringSet;
struct kxStringArray;

// The parent's name in `parent` (its set); false for an unknown class or the root.
bool kxOOP_getParentClassName(const char* name, kxString* parent);
// Adds the class (when includeSelf) and all its registered descendants to `names`, each once;
// false for an unknown class, else whether the set is not empty.
bool kxOOP_getChildrenClassesList(const char* name, kxStringSet* names, bool includeSelf);
// Fills `chain` with the object's class chain, root first, the object's own class last; 1.
int kxOOP_getClassHierarchy(kxBaseClass* object, kxStringArray* chain);
// The translated alias, or the name passed in when the class has none; "unknow class" for an
// unknown name. The text belongs to the class record, the translations or the caller.
const char* kxOOP_getClassAlias(const char* name);
// "1.3.40".
const char* kxOOP_getVersion();
const char* kxOOP_getCopyright();
// Starts the engine on its first call (translations, random seed, exit clean-up, log file
// "<name>.log", banner); later calls do nothing. Always 1.
int kxOOP_Init(const char* name);
// Frees the translations and every registered class and closes the log; runs once.
void kxOOP_CleanUp();
// Calls the unit's exported kxr_<name>InitResourceData found in the program's own image (or in
// the library "<name><suffix>"); false when the image cannot be opened or a name is too long.
bool kxOOP_initResource(const char* name, const char* suffix, bool inProgram);
