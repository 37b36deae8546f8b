// kxModuleInfo: the 112-byte module-info record that the application keeps for itself and that
// each plug-in fills through its kxPluginInfo entry point. It crosses into separately compiled
// code, so its layout is fixed: fourteen 8-byte fields. The framework interprets only the settings
// number, the module name and the owner.
#pragma once

#include <cstddef>

#include "kxTypes.h"

struct kxModuleInfo {
  const char* text0;
  const char* text8;
  kxInt64 value16;
  kxInt64 value24;
  const char* text32;
  const char* text40;
  const char* text48;
  const char* text56;
  kxInt64 value64;
  const char* text72;
  kxInt32 settingsNumber;
  kxInt32 settingsPadding;
  kxInt64 value88;
  const char* moduleName;
  void* owner;
};

static_assert(sizeof(kxModuleInfo) == 112, "the module-info layout is shared with plug-ins");
static_assert(offsetof(kxModuleInfo, settingsNumber) == 80 && offsetof(kxModuleInfo, moduleName) == 96 &&
                  offsetof(kxModuleInfo, owner) == 104,
              "the module-info layout is shared with plug-ins");

// The plug-in entry points, exported with C linkage by these names.
using kxPluginPreInitFn = bool (*)();
using kxPluginInitFn = bool (*)(kxInt32 argc, char** argv);
using kxPluginPostInitFn = bool (*)();
using kxPluginInfoFn = void (*)(kxModuleInfo* info);
using kxPluginFreeFn = void (*)();
