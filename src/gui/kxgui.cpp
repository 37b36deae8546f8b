#include "kxgui.h"

#include "kxAction.h"
#include "kxBaseDecorator.h"
#include "kxBaseElement.h"
#include "kxFocusManager.h"
#include "kxFrame.h"
#include "kxLayout.h"
#include "kxLayoutElement.h"
#include "kxModuleClasses.h"
#include "kxPalette.h"
#include "kxShortcut.h"
#include "kxWidget.h"

namespace {
using kxguiClasses = kxClassList<kxPalette, kxBaseDecorator, kxBaseElement, kxAction, kxShortcut, kxFocusManager,
                                 kxLayoutElement, kxLayout, kxWidget, kxFrame>;
}  // namespace

void kxguiClassInit() {
  kxr_kxguiInitResourceData();
  kxModuleClasses_register(kxguiClasses{});
}

void kxguiClassFree() { kxModuleClasses_free(kxguiClasses{}); }

int kxguiMain() { return 1; }

extern "C" __attribute__((visibility("default"), used)) void kxr_kxguiInitResourceData() {}
