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
#include "kxClassList.h"
#include "kxColorPickerWidget.h"
#include "kxColorSchemes.h"
#include "kxColorWheel.h"
#include "kxColorWidget.h"
#include "kxComboBox.h"
#include "kxDecorator.h"
#include "kxDecoratorItems.h"
#include "kxDeviceSpecs.h"
#include "kxDialog.h"
#include "kxEventLoop.h"
#include "kxFileDir.h"
#include "kxFileDirNode.h"
#include "kxFileDirChooser.h"
#include "kxFileDirView.h"
#include "kxFloatColorWidget.h"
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
#include "kxImagePreviewCB.h"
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
#include "kxModelComboSelector.h"
#include "kxModelCompoundView.h"
#include "kxModelControlView.h"
#include "kxModelListViewSelector.h"
#include "kxModelNodeListElementMap.h"
#include "kxModelNodeTreeElementMap.h"
#include "kxModuleClasses.h"
#include "kxMouseCursor.h"
#include "kxOpenFileDialog.h"
#include "kxOpenFileDialogLister.h"
#include "kxOpenFileDialogCB.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxPopupWidget.h"
#include "kxProgressBar.h"
#include "kxPropertyView.h"
#include "kxPropertyViewGridItem.h"
#include "kxPropertyViewItem.h"
#include "kxPropertyViewItemBool.h"
#include "kxPropertyViewItemCallBack.h"
#include "kxPropertyViewItemContainer.h"
#include "kxPropertyViewItemContainerArray.h"
#include "kxPropertyViewItemDirChooser.h"
#include "kxPropertyViewItemFileChooser.h"
#include "kxPropertyViewItemFloat.h"
#include "kxPropertyViewItemFloatColor.h"
#include "kxPropertyViewItemGroup.h"
#include "kxPropertyViewItemInt.h"
#include "kxPropertyViewItemNodeSelector.h"
#include "kxPropertyViewItemString.h"
#include "kxPropertyViewItemStringsequence.h"
#include "kxPropertyViewItemText.h"
#include "kxPropertyViewItemVector2.h"
#include "kxPropertyViewItemVector3.h"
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
#include "kxTableWidget.h"
#include "kxTableWidgetElement.h"
#include "kxTaskDialog.h"
#include "kxTextFileDialogCB.h"
#include "kxTextWidget.h"
#include "kxToolBar.h"
#include "kxToolButton.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxTreeElementArray.h"
#include "kxTreePtrArray.h"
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
using kxguiClasses = kxModuleClassList<
    kxPropertyViewItemBool, kxWindow, kxBaseView, kxGuiManager, kxBaseElement, kxTreeView, kxModelNodeTreeElementMap,
    kxModelComboSelector, kxVector3Widget, kxClassFilterWidgetItem, kxGridLayout, kxPropertyViewItemDirChooser,
    kxPropertyView, kxTreePtrArray, kxClassList, kxPropertyViewItemContainerArray, kxAction, kxFrame, kxVector2Widget,
    kxToolBar, kxRibbonBar, kxPropertyViewItemCallBack, kxTextWidget, kxPropertyViewItemGroup, kxListView,
    kxModelNodeListElementMap, kxToolTip, kxDialog, kxBorderLayout, kxPropertyViewItemFloatColor,
    kxPropertyViewItemNodeSelector, kxStatusIndicatorItem, kxSplitterHandle, kxTreeViewElement, kxFlowLayout,
    kxClassFilterWidget, kxHeader, kxLabel, kxImagePreviewCB, kxPropertyViewItemsManager, kxStringStringListMap,
    kxWidget,
    kxBaseViewImageHandler, kxPropertyViewItemText, kxStatusIndicator, kxIntSpinBox, kxPalette, kxModelListViewSelector,
    kxLineEdit, kx3dWidget, kxPropertyViewItemFileChooser, kxWidgetElement, kxHeaderData, kxHeaderDataArray,
    kxPropertyViewItemVector2, kxPropertyViewItem, kxScrollBar, kxGroupBox, kxMenu, kxTreeWidgetElement,
    kxTreeElementArray, kxLayoutElement, kxPropertyViewItemString, kxPropertyViewItemFloat, kxToolButton, kxTableWidget,
    kxScrollWidget, kxMainWindow, kxViewContainerManager, kxFileDir, kxSeparator, kxListWidget, kxBaseSpinBox,
    kxDecorator, kxBaseScrollable, kxPropertyViewItemVector3, kxShortcut, kxTextFileDialogCB, kxFileDirChooser,
    kxColorWidget, kxBaseDecorator, kxSplitter,
    kxSplitterDataArray, kxSplitterLayoutDataArray, kxVirtualKeyboard, kxBaseSlider, kxPropertyViewItemInt,
    kx3DDecorator, kxMessageBox, kxModelControlView, kxViewNavigationContainer, kxCheckBox, kxFocusManager,
    kxTaskDialog, kxPushButton, kxColorWheel, kxMenuBar, kxTabBar, kxMouseCursor, kxColorPickerWidget, kxHBoxLayout,
    kxDeviceSpecs, kxPopupWidget, kxOpenFileDialogCB, kxVBoxLayout, kxSpringElement, kxToolTipWidget, kxFileDirNode,
    kxGuiApplication,
    kxCaret, kxFloatColorWidget, kxFloatSpinBox, kxListWidgetElement, kxRibbonWidget, kxStatusWidget, kxLayout,
    kxProgressBar, kxPicture, kxPropertyViewItemContainer, kxPropertyViewGridItem, kxModelCompoundView, kxComboBox,
    kxSlider, kxRadioButton, kxOpenFileDialog, kxBoxLayout, kxEventLoop, kxTabWidget, kxTreeWidget, kxFileDirView,
    kxViewContainer,
    kxPropertyViewItemStringsequence, kxTableWidgetElement, kxBaseButton, kxColorSchemes, kxDecoratorItems,
    kxGlobalImageMap, kxStringMouseCursorReferenceMap, kxMenuBarItemMap, kxTabBarItem, kxTabBarItemList,
    kxRibbonWidgetContainer, kxRibbonWidgetTitleBar, kxOpenFileDialogLister>;
constexpr auto kxguiClassNameList = kxModuleClasses_names(kxguiClasses{});
}  // namespace

void kxguiClassInit() {
  kxr_kxguiInitResourceData();
  kxModuleClasses_register(kxguiClasses{});
}

void kxguiClassFree() { kxModuleClasses_free(kxguiClasses{}); }

int kxguiMain() {
  kxOpenFileDialog_registerPreviewCB("kxImagePreviewCB");
  kxOpenFileDialog_registerPreviewCB("kxTextFileDialogCB");
  kxPropertyViewItemsManager_registerBuiltIns();
  return 1;
}

const char* const* kxguiClassNames(kxInt32* count) {
  if (count) *count = static_cast<kxInt32>(kxguiClassNameList.size());
  return kxguiClassNameList.data();
}
