/*
 * Declares, lists, registers and frees the toolkit's classes from the one X-macro list, so the
 * declarations, the name table and the registration stay in step. kxguiClassInit loads the
 * built-in resource data, then registers each class with its constructor and class-record
 * function. kxguiClassFree frees the same names. kxguiMain registers two file-dialog preview
 * callbacks by class name and then the built-in property editors.
 */
#include "kxgui.h"

#include <iterator>

#include "kxGuiImages.h"
#include "kxModuleClasses.h"
#include "kxOpenFileDialog.h"
#include "kxPropertyViewItemsManager.h"

// The toolkit's classes in the module's registration order; the helper tables the order does not
// name (scheme and decorator records, image and cursor maps) follow it. They are registered through
// the functions each class's definition makes, so this file includes none of the classes' headers.
// clang-format off
#define KXGUI_CLASSES(X)                                                                                              \
  X(kxPropertyViewItemBool) X(kxWindow) X(kxBaseView) X(kxGuiManager) X(kxBaseElement) X(kxTreeView)                  \
  X(kxModelNodeTreeElementMap) X(kxModelComboSelector) X(kxVector3Widget) X(kxClassFilterWidgetItem) X(kxGridLayout)  \
  X(kxPropertyViewItemDirChooser) X(kxPropertyView) X(kxTreePtrArray) X(kxClassList)                                  \
  X(kxPropertyViewItemContainerArray) X(kxAction) X(kxFrame) X(kxVector2Widget) X(kxToolBar) X(kxRibbonBar)           \
  X(kxPropertyViewItemCallBack) X(kxTextWidget) X(kxPropertyViewItemGroup) X(kxListView)                              \
  X(kxModelNodeListElementMap) X(kxToolTip) X(kxDialog) X(kxBorderLayout) X(kxPropertyViewItemFloatColor)             \
  X(kxPropertyViewItemNodeSelector) X(kxStatusIndicatorItem) X(kxSplitterHandle) X(kxTreeViewElement)                 \
  X(kxFlowLayout) X(kxClassFilterWidget) X(kxHeader) X(kxLabel) X(kxImagePreviewCB) X(kxPropertyViewItemsManager)     \
  X(kxStringStringListMap) X(kxWidget) X(kxBaseViewImageHandler) X(kxPropertyViewItemText) X(kxStatusIndicator)       \
  X(kxIntSpinBox) X(kxPalette) X(kxModelListViewSelector) X(kxLineEdit) X(kx3dWidget)                                 \
  X(kxPropertyViewItemFileChooser) X(kxWidgetElement) X(kxHeaderData) X(kxHeaderDataArray)                            \
  X(kxPropertyViewItemVector2) X(kxPropertyViewItem) X(kxScrollBar) X(kxGroupBox) X(kxMenu) X(kxTreeWidgetElement)    \
  X(kxTreeElementArray) X(kxLayoutElement) X(kxPropertyViewItemString) X(kxPropertyViewItemFloat) X(kxToolButton)     \
  X(kxTableWidget) X(kxScrollWidget) X(kxMainWindow) X(kxViewContainerManager) X(kxFileDir) X(kxSeparator)            \
  X(kxListWidget) X(kxBaseSpinBox) X(kxDecorator) X(kxBaseScrollable) X(kxPropertyViewItemVector3) X(kxShortcut)      \
  X(kxTextFileDialogCB) X(kxFileDirChooser) X(kxColorWidget) X(kxBaseDecorator) X(kxSplitter) X(kxSplitterDataArray)  \
  X(kxSplitterLayoutDataArray) X(kxVirtualKeyboard) X(kxBaseSlider) X(kxPropertyViewItemInt) X(kx3DDecorator)         \
  X(kxMessageBox) X(kxModelControlView) X(kxViewNavigationContainer) X(kxCheckBox) X(kxFocusManager) X(kxTaskDialog)  \
  X(kxPushButton) X(kxColorWheel) X(kxMenuBar) X(kxTabBar) X(kxMouseCursor) X(kxColorPickerWidget) X(kxHBoxLayout)    \
  X(kxDeviceSpecs) X(kxPopupWidget) X(kxOpenFileDialogCB) X(kxVBoxLayout) X(kxSpringElement) X(kxToolTipWidget)       \
  X(kxFileDirNode) X(kxGuiApplication) X(kxCaret) X(kxFloatColorWidget) X(kxFloatSpinBox) X(kxListWidgetElement)      \
  X(kxRibbonWidget) X(kxStatusWidget) X(kxLayout) X(kxProgressBar) X(kxPicture) X(kxPropertyViewItemContainer)        \
  X(kxPropertyViewGridItem) X(kxModelCompoundView) X(kxComboBox) X(kxSlider) X(kxRadioButton) X(kxOpenFileDialog)     \
  X(kxBoxLayout) X(kxEventLoop) X(kxTabWidget) X(kxTreeWidget) X(kxFileDirView) X(kxViewContainer)                    \
  X(kxPropertyViewItemStringsequence) X(kxTableWidgetElement) X(kxBaseButton) X(kxColorSchemes) X(kxDecoratorItems)   \
  X(kxGlobalImageMap) X(kxStringMouseCursorReferenceMap) X(kxMenuBarItemMap) X(kxTabBarItem) X(kxTabBarItemList)      \
  X(kxRibbonWidgetContainer) X(kxRibbonWidgetTitleBar) X(kxOpenFileDialogLister)
// clang-format on

#define KXGUI_DECLARE_(C)                 \
  struct C;                               \
  C* C##_ctor(void* memory, bool create); \
  kxClassRecord* C##Class_Instance();
// For each class, declares the struct, its constructor and its class-record function, so their
// addresses can be taken without the class headers.
KXGUI_CLASSES(KXGUI_DECLARE_)
#undef KXGUI_DECLARE_

namespace {
#define KXGUI_NAME_(C) #C,
// The class names as string literals, in the same order as the list.
constexpr const char* kxguiClassNameList[] = {KXGUI_CLASSES(KXGUI_NAME_)};
#undef KXGUI_NAME_
}  // namespace

void kxguiClassInit() {
  // Resource data is loaded before any class is registered.
  kxr_kxguiInitResourceData();
// Each class is registered with its name, its constructor and the function that returns its class
// record.
#define KXGUI_REGISTER_(C) kxModuleClasses_registerDeclared(#C, &C##_ctor, &C##Class_Instance);
  KXGUI_CLASSES(KXGUI_REGISTER_)
#undef KXGUI_REGISTER_
}

void kxguiClassFree() {
  // Frees the classes in the same order they were registered.
  for (const char* name : kxguiClassNameList) kxFreeClass(name);
}

int kxguiMain() {
  // The preview callbacks are named by class name and refer to classes registered in
  // kxguiClassInit.
  kxOpenFileDialog_registerPreviewCB("kxImagePreviewCB");
  kxOpenFileDialog_registerPreviewCB("kxTextFileDialogCB");
  kxPropertyViewItemsManager_registerBuiltIns();
  return 1;
}

const char* const* kxguiClassNames(kxInt32* count) {
  // std::size gives the table's length at compile time; a null count is skipped.
  if (count) *count = static_cast<kxInt32>(std::size(kxguiClassNameList));
  return kxguiClassNameList;
}
