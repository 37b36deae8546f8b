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
#include "kxBorderLayout.h"
#include "kxCheckBox.h"
#include "kxBoxLayout.h"
#include "kxCaret.h"
#include "kxColorSchemes.h"
#include "kxComboBox.h"
#include "kxDecorator.h"
#include "kxDecoratorItems.h"
#include "kxDialog.h"
#include "kxDeviceSpecs.h"
#include "kxFloatSpinBox.h"
#include "kxEventLoop.h"
#include "kxFlowLayout.h"
#include "kxFocusManager.h"
#include "kxFrame.h"
#include "kxGridLayout.h"
#include "kxGroupBox.h"
#include "kxGuiImages.h"
#include "kxGuiManager.h"
#include "kxHBoxLayout.h"
#include "kxIntSpinBox.h"
#include "kxLabel.h"
#include "kxLayout.h"
#include "kxLayoutElement.h"
#include "kxMenu.h"
#include "kxMenuBar.h"
#include "kxMenuBarItemMap.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMainWindow.h"
#include "kxMessageBox.h"
#include "kxMouseCursor.h"
#include "kxModuleClasses.h"
#include "kxPalette.h"
#include "kxPicture.h"
#include "kxPopupWidget.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxRadioButton.h"
#include "kxScrollBar.h"
#include "kxSeparator.h"
#include "kxScrollWidget.h"
#include "kxShortcut.h"
#include "kxSlider.h"
#include "kxSpringElement.h"
#include "kxSplitter.h"
#include "kxStatusIndicator.h"
#include "kxStatusIndicatorItem.h"
#include "kxStatusWidget.h"
#include "kxTabBar.h"
#include "kxTabBarItem.h"
#include "kxTabBarItemList.h"
#include "kxTabWidget.h"
#include "kxToolBar.h"
#include "kxToolButton.h"
#include "kxToolTip.h"
#include "kxToolTipWidget.h"
#include "kxVBoxLayout.h"
#include "kxWidget.h"
#include "kxVector2Widget.h"
#include "kxVector3Widget.h"
#include "kxViewContainer.h"
#include "kxViewContainerManager.h"
#include "kxViewNavigationContainer.h"
#include "kxVirtualKeyboard.h"
#include "kxWidgetElement.h"
#include "kxWindow.h"

namespace {
using kxguiClasses = kxClassList<kxColorSchemes, kxPalette, kxDecoratorItems, kxBaseDecorator, kxDecorator, kx3DDecorator, kxBaseElement, kxAction, kxShortcut, kxFocusManager,
                                 kxLayoutElement, kxLayout, kxWidget, kxFrame, kxToolTip, kxWidgetElement, kxSpringElement,
                                 kxToolTipWidget, kxCaret,
                                 kxBoxLayout, kxVBoxLayout, kxHBoxLayout, kxGridLayout, kxFlowLayout, kxBorderLayout,
                                 kxBaseButton, kxPushButton, kxProgressBar, kxLabel, kxPicture, kxGroupBox, kxMenu, kxBaseSlider,
                                 kxScrollBar, kxBaseScrollable, kxScrollWidget, kxListWidgetElement, kxListWidget, kxLineEdit, kxComboBox, kxGuiManager, kxDeviceSpecs, kxMouseCursor, kxViewContainer,
                                 kxViewContainerManager, kxSplitterHandle, kxSplitter, kxWindow, kxDialog, kxEventLoop, kxMainWindow, kxMessageBox,
                                 kxCheckBox, kxRadioButton, kxSeparator, kxSlider, kxToolButton, kxBaseSpinBox,
                                 kxIntSpinBox, kxFloatSpinBox, kxVector2Widget, kxVector3Widget, kxToolBar,
                                 kxStatusWidget, kxStatusIndicatorItem, kxStatusIndicator, kxPopupWidget,
                                 kxTabBarItem, kxTabBarItemList, kxTabBar, kxTabWidget, kxMenuBarItemMap, kxMenuBar,
                                 kxViewNavigationContainer, kxVirtualKeyboard, kx3dWidget>;
}  // namespace

void kxguiClassInit() {
  kxr_kxguiInitResourceData();
  kxModuleClasses_register(kxguiClasses{});
}

void kxguiClassFree() { kxModuleClasses_free(kxguiClasses{}); }

int kxguiMain() { return 1; }

// The registry refuses names it holds already; the flag spares it the second pass.
extern "C" __attribute__((visibility("default"), used)) void kxr_kxguiInitResourceData() {
  static bool registered = false;
  if (registered) return;
  for (int i = 0; i < kxGuiImages_count; ++i) kxResourceManager_addResourceImage(&kxGuiImages_table[i]);
  registered = true;
}
