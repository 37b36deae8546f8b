// A plug-in built by the tests. It exports every entry point and records each call in a log the
// tests read through kxTestPluginLog. A copy whose file name contains the text of
// KX_TEST_PLUGIN_FAIL_PREINIT (or _INIT) fails that phase.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "kxModuleInfo.h"

namespace {

std::string callLog;

bool nameHas(const char* variable) {
  const char* text = std::getenv(variable);
  Dl_info info{};
  if (!text || !*text || !dladdr(reinterpret_cast<void*>(&nameHas), &info) || !info.dli_fname) return false;
  return std::strstr(info.dli_fname, text) != nullptr;
}

}  // namespace

extern "C" {

// The calls so far, one letter each: P pre-init, I init, O post-init, N info, F free.
__attribute__((visibility("default"))) const char* kxTestPluginLog() { return callLog.c_str(); }

__attribute__((visibility("default"))) bool kxPluginPreInit() {
  callLog += "P";
  return !nameHas("KX_TEST_PLUGIN_FAIL_PREINIT");
}

__attribute__((visibility("default"))) bool kxPluginInit(kxInt32 argc, char**) {
  callLog += "I";
  return argc >= 0 && !nameHas("KX_TEST_PLUGIN_FAIL_INIT");
}

__attribute__((visibility("default"))) bool kxPluginPostInit() {
  callLog += "O";
  return true;
}

__attribute__((visibility("default"))) void kxPluginInfo(kxModuleInfo* info) {
  callLog += "N";
  info->moduleName = "overwritten by the manager";
  info->text0 = "test plug-in";
}

__attribute__((visibility("default"))) void kxPluginFree() { callLog += "F"; }
}
