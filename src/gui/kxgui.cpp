#include "kxgui.h"

#include "kx3DDecorator.h"
#include "kxAction.h"
#include "kxBaseButton.h"
#include "kxBaseDecorator.h"
#include "kxBaseElement.h"
#include "kxBaseScrollable.h"
#include "kxBaseSlider.h"
#include "kxBorderLayout.h"
#include "kxBoxLayout.h"
#include "kxCaret.h"
#include "kxColorSchemes.h"
#include "kxComboBox.h"
#include "kxDecorator.h"
#include "kxDecoratorItems.h"
#include "kxDeviceSpecs.h"
#include "kxDialog.h"
#include "kxEventLoop.h"
#include "kxFlowLayout.h"
#include "kxFocusManager.h"
#include "kxFrame.h"
#include "kxGridLayout.h"
#include "kxGroupBox.h"
#include "kxGuiApplication.h"
#include "kxGuiImages.h"
#include "kxGuiManager.h"
#include "kxGuiMaps.h"
#include "kxHBoxLayout.h"
#include "kxLabel.h"
#include "kxLayout.h"
#include "kxLayoutElement.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMainWindow.h"
#include "kxMenu.h"
#include "kxMessageBox.h"
#include "kxModuleClasses.h"
#include "kxMouseCursor.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"
#include "kxShortcut.h"
#include "kxSplitter.h"
#include "kxSplitterHandle.h"
#include "kxSpringElement.h"
#include "kxTextWidget.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxVBoxLayout.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"
#include "kxWidget.h"
#include "kxWidgetElement.h"
#include "kxWindow.h"

namespace {
// The toolkit's classes in the module's registration order; the helper tables the order does not
// name (scheme and decorator records, image and cursor maps) follow it.
using kxguiClasses =
    kxClassList<kxWindow, kxGuiManager, kxBaseElement, kxGridLayout, kxAction, kxFrame, kxTextWidget, kxToolTip,
                kxDialog, kxBorderLayout, kxSplitterHandle, kxFlowLayout, kxLabel, kxWidget, kxPalette, kxLineEdit,
                kxWidgetElement, kxScrollBar, kxGroupBox, kxMenu, kxLayoutElement, kxScrollWidget, kxMainWindow,
                kxViewContainerManager, kxListWidget, kxDecorator, kxBaseScrollable, kxShortcut, kxBaseDecorator,
                kxSplitter, kxBaseSlider, kx3DDecorator, kxMessageBox, kxFocusManager, kxPushButton, kxMouseCursor,
                kxHBoxLayout, kxDeviceSpecs, kxVBoxLayout, kxSpringElement, kxToolTipWidget, kxGuiApplication,
                kxCaret, kxListWidgetElement, kxLayout, kxProgressBar, kxPicture, kxComboBox, kxBoxLayout,
                kxEventLoop, kxViewContainer, kxBaseButton, kxColorSchemes, kxDecoratorItems, kxGlobalImageMap,
                kxStringMouseCursorReferenceMap>;
constexpr auto kxguiClassNameList = kxModuleClasses_names(kxguiClasses{});
}  // namespace

void kxguiClassInit() {
  kxr_kxguiInitResourceData();
  kxModuleClasses_register(kxguiClasses{});
}

void kxguiClassFree() { kxModuleClasses_free(kxguiClasses{}); }

int kxguiMain() { return 1; }

const char* const* kxguiClassNames(kxInt32* count) {
  if (count) *count = static_cast<kxInt32>(kxguiClassNameList.size());
  return kxguiClassNameList.data();
}

// The registry refuses names it holds already; the flag spares it the second pass.
extern "C" __attribute__((visibility("default"), used)) void kxr_kxguiInitResourceData() {
  static bool registered = false;
  if (registered) return;
  for (int i = 0; i < kxGuiImages_count; ++i) kxResourceManager_addResourceImage(&kxGuiImages_table[i]);
  registered = true;
}
