#include "kxgui.h"

#include "kx3DDecorator.h"
#include "kx3dWidget.h"
#include "kxAction.h"
#include "kxBaseButton.h"
#include "kxBaseDecorator.h"
#include "kxBaseElement.h"
#include "kxBaseScrollable.h"
#include "kxBaseSlider.h"
#include "kxBaseSpinBox.h"
#include "kxBaseView.h"
#include "kxBaseViewImageHandler.h"
#include "kxBorderLayout.h"
#include "kxBoxLayout.h"
#include "kxCaret.h"
#include "kxCheckBox.h"
#include "kxClassFilterWidget.h"
#include "kxClassFilterWidgetItem.h"
#include "kxColorSchemes.h"
#include "kxComboBox.h"
#include "kxDecorator.h"
#include "kxDecoratorItems.h"
#include "kxDeviceSpecs.h"
#include "kxDialog.h"
#include "kxEventLoop.h"
#include "kxFileDir.h"
#include "kxFileDirNode.h"
#include "kxFileDirView.h"
#include "kxFloatSpinBox.h"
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
#include "kxHeader.h"
#include "kxHeaderData.h"
#include "kxHeaderDataArray.h"
#include "kxIntSpinBox.h"
#include "kxLabel.h"
#include "kxLayout.h"
#include "kxLayoutElement.h"
#include "kxLineEdit.h"
#include "kxListView.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMainWindow.h"
#include "kxMenu.h"
#include "kxMenuBar.h"
#include "kxMenuBarItemMap.h"
#include "kxMessageBox.h"
#include "kxModelListViewSelector.h"
#include "kxModelNodeListElementMap.h"
#include "kxModelNodeTreeElementMap.h"
#include "kxModuleClasses.h"
#include "kxMouseCursor.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxPopupWidget.h"
#include "kxProgressBar.h"
#include "kxPropertyViewItemsManager.h"
#include "kxPushButton.h"
#include "kxRadioButton.h"
#include "kxRibbonBar.h"
#include "kxRibbonWidget.h"
#include "kxRibbonWidgetContainer.h"
#include "kxRibbonWidgetTitleBar.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"
#include "kxSeparator.h"
#include "kxShortcut.h"
#include "kxSlider.h"
#include "kxSplitter.h"
#include "kxSplitterDataArray.h"
#include "kxSplitterHandle.h"
#include "kxSplitterLayoutDataArray.h"
#include "kxSpringElement.h"
#include "kxStatusIndicator.h"
#include "kxStatusIndicatorItem.h"
#include "kxStatusWidget.h"
#include "kxStringStringListMap.h"
#include "kxTabBar.h"
#include "kxTabBarItem.h"
#include "kxTabBarItemList.h"
#include "kxTabWidget.h"
#include "kxTaskDialog.h"
#include "kxTextWidget.h"
#include "kxToolBar.h"
#include "kxToolButton.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxTreeElementArray.h"
#include "kxTreeView.h"
#include "kxTreeViewElement.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxVBoxLayout.h"
#include "kxVector2Widget.h"
#include "kxVector3Widget.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"
#include "kxViewNavigationContainer.h"
#include "kxVirtualKeyboard.h"
#include "kxWidget.h"
#include "kxWidgetElement.h"
#include "kxWindow.h"

namespace {
// The toolkit's classes in the module's registration order; the helper tables the order does not
// name (scheme and decorator records, image and cursor maps) follow it.
using kxguiClasses =
    kxClassList<kxWindow, kxBaseView, kxGuiManager, kxBaseElement, kxTreeView, kxModelNodeTreeElementMap,
                kxVector3Widget, kxClassFilterWidgetItem, kxGridLayout, kxAction, kxFrame, kxVector2Widget,
                kxToolBar, kxRibbonBar, kxTextWidget, kxListView, kxModelNodeListElementMap, kxToolTip, kxDialog,
                kxBorderLayout, kxStatusIndicatorItem, kxSplitterHandle, kxTreeViewElement, kxFlowLayout,
                kxClassFilterWidget, kxHeader, kxLabel, kxPropertyViewItemsManager, kxStringStringListMap, kxWidget,
                kxBaseViewImageHandler, kxStatusIndicator, kxIntSpinBox, kxPalette, kxModelListViewSelector,
                kxLineEdit, kx3dWidget, kxWidgetElement, kxHeaderData, kxHeaderDataArray, kxScrollBar, kxGroupBox,
                kxMenu, kxTreeWidgetElement, kxTreeElementArray, kxLayoutElement, kxToolButton, kxScrollWidget,
                kxMainWindow, kxViewContainerManager, kxFileDir, kxSeparator, kxListWidget, kxBaseSpinBox,
                kxDecorator, kxBaseScrollable, kxShortcut, kxBaseDecorator, kxSplitter, kxSplitterDataArray,
                kxSplitterLayoutDataArray, kxVirtualKeyboard, kxBaseSlider, kx3DDecorator, kxMessageBox,
                kxViewNavigationContainer, kxCheckBox, kxFocusManager, kxTaskDialog, kxPushButton, kxMenuBar,
                kxTabBar, kxMouseCursor, kxHBoxLayout, kxDeviceSpecs, kxPopupWidget, kxVBoxLayout, kxSpringElement,
                kxToolTipWidget, kxFileDirNode, kxGuiApplication, kxCaret, kxFloatSpinBox, kxListWidgetElement,
                kxRibbonWidget, kxStatusWidget, kxLayout, kxProgressBar, kxPicture, kxComboBox, kxSlider,
                kxRadioButton, kxBoxLayout, kxEventLoop, kxTabWidget, kxTreeWidget, kxFileDirView, kxViewContainer,
                kxBaseButton, kxColorSchemes, kxDecoratorItems, kxGlobalImageMap, kxStringMouseCursorReferenceMap,
                kxMenuBarItemMap, kxTabBarItem, kxTabBarItemList, kxRibbonWidgetContainer, kxRibbonWidgetTitleBar>;
constexpr auto kxguiClassNameList = kxModuleClasses_names(kxguiClasses{});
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
