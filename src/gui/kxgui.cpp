#include "kxgui.h"

#include "kx3DDecorator.h"
#include "kxAction.h"
#include "kxBaseButton.h"
#include "kxBaseDecorator.h"
#include "kxBaseElement.h"
#include "kxBaseScrollable.h"
#include "kxBaseSlider.h"
#include "kxBaseView.h"
#include "kxBaseViewImageHandler.h"
#include "kxBorderLayout.h"
#include "kxBoxLayout.h"
#include "kxCaret.h"
#include "kxClassFilterWidget.h"
#include "kxClassFilterWidgetItem.h"
#include "kxColorSchemes.h"
#include "kxComboBox.h"
#include "kxDecorator.h"
#include "kxDecoratorItems.h"
#include "kxDialog.h"
#include "kxDeviceSpecs.h"
#include "kxEventLoop.h"
#include "kxFlowLayout.h"
#include "kxFocusManager.h"
#include "kxFrame.h"
#include "kxGridLayout.h"
#include "kxGroupBox.h"
#include "kxGuiImages.h"
#include "kxGuiManager.h"
#include "kxHeader.h"
#include "kxHeaderData.h"
#include "kxHeaderDataArray.h"
#include "kxHBoxLayout.h"
#include "kxLabel.h"
#include "kxLayout.h"
#include "kxLayoutElement.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListView.h"
#include "kxListWidgetElement.h"
#include "kxMainWindow.h"
#include "kxMessageBox.h"
#include "kxModelListViewSelector.h"
#include "kxModelNodeListElementMap.h"
#include "kxModelNodeTreeElementMap.h"
#include "kxMouseCursor.h"
#include "kxModuleClasses.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxPropertyViewItemsManager.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"
#include "kxShortcut.h"
#include "kxSpringElement.h"
#include "kxSplitter.h"
#include "kxStringStringListMap.h"
#include "kxTextWidget.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxTreeElementArray.h"
#include "kxTreeView.h"
#include "kxTreeViewElement.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxVBoxLayout.h"
#include "kxWidget.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"
#include "kxWidgetElement.h"
#include "kxWindow.h"

namespace {
using kxguiClasses = kxClassList<kxColorSchemes, kxPalette, kxDecoratorItems, kxBaseDecorator, kxDecorator, kx3DDecorator, kxBaseElement, kxAction, kxShortcut, kxFocusManager,
                                 kxLayoutElement, kxLayout, kxWidget, kxFrame, kxToolTip, kxWidgetElement, kxSpringElement,
                                 kxToolTipWidget, kxCaret,
                                 kxBoxLayout, kxVBoxLayout, kxHBoxLayout, kxGridLayout, kxFlowLayout, kxBorderLayout,
                                 kxBaseButton, kxPushButton, kxProgressBar, kxLabel, kxPicture, kxGroupBox, kxBaseSlider,
                                 kxScrollBar, kxBaseScrollable, kxScrollWidget, kxListWidgetElement, kxListWidget, kxLineEdit, kxComboBox, kxTextWidget, kxGuiManager, kxDeviceSpecs, kxMouseCursor, kxViewContainer,
                                 kxViewContainerManager, kxSplitterHandle, kxSplitter, kxWindow, kxDialog, kxEventLoop, kxMainWindow, kxMessageBox,
                                 kxHeader, kxPropertyViewItemsManager, kxStringStringListMap, kxHeaderData, kxHeaderDataArray,
                                 kxTreeWidgetElement, kxTreeElementArray, kxTreeWidget, kxBaseView, kxBaseViewImageHandler,
                                 kxTreeView, kxTreeViewElement, kxModelNodeTreeElementMap, kxListView, kxModelNodeListElementMap,
                                 kxClassFilterWidgetItem, kxClassFilterWidget, kxModelListViewSelector>;
}  // namespace

void kxguiClassInit() {
  kxr_kxguiInitResourceData();
  kxModuleClasses_register(kxguiClasses{});
}

void kxguiClassFree() { kxModuleClasses_free(kxguiClasses{}); }

int kxguiMain() {
  kxPropertyViewItemsManager_registerBuiltIns();
  return 1;
}

// The registry refuses names it holds already; the flag spares it the second pass.
extern "C" __attribute__((visibility("default"), used)) void kxr_kxguiInitResourceData() {
  static bool registered = false;
  if (registered) return;
  for (int i = 0; i < kxGuiImages_count; ++i) kxResourceManager_addResourceImage(&kxGuiImages_table[i]);
  registered = true;
}
