// A small form for the whole-program test, in a 400 x 300 window titled "Kestrix form": a push
// button, a list, a line editor and a button that asks a question in a message box. It prints one
// line per thing that happens ("ready", "clicked", "selected <row>", "typed <text>", "asking <x>
// <y>" with the place of the box's first button, "answer <bit>") and ends after the answer.
#include <cstdio>

#include "kxBaseDecorator.h"
#include "kxFontManager.h"
#include "kxGuiDefaults.h"
#include "kxGuiManager.h"
#include "kxLineEdit.h"
#include "kxListWidget.h"
#include "kxListWidgetElement.h"
#include "kxMainWindow.h"
#include "kxMessageBox.h"
#include "kxOSWindow.h"
#include "kxPtrList.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTypedArrays.h"
#include "kxapp.h"
#include "kxclipboard.h"
#include "kxfonts.h"
#include "kxgraphics.h"
#include "kxgui.h"

namespace {

kxMainWindow* mainWindow = nullptr;
bool announced = false;

void say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

template <class W>
W* place(kxRect rect) {
  W* w = kxClassEngine<W>::construct(nullptr, true);
  kxTree_addChild(mainWindow, w);
  kxWidget_setRect(w, &rect);
  return w;
}

kxPushButton* button(const char* text, kxRect rect) {
  kxPushButton* b = place<kxPushButton>(rect);
  kxBaseButton_setText(b, kxString_newString(text));
  return b;
}

void onPressed(kxObject*) { say("clicked"); }

void onSelection(kxObject* self) {
  auto* list = kxOOP_cast<kxListWidget>(kxSigSlot_getSender(self));
  kxPtrList* chosen = kxPtrList_ctor(nullptr, true);
  kxListWidget_getSelectedElements(list, chosen);
  if (chosen->first) {
    auto* e = static_cast<kxBaseElement*>(chosen->first->data);
    std::printf("selected %s\n", kxString_get(kxBaseElement_getText(e)));
    std::fflush(stdout);
  }
  kxOOP_release(chosen);
}

void onReturn(kxObject* self) {
  auto* edit = kxOOP_cast<kxLineEdit>(kxSigSlot_getSender(self));
  std::printf("typed %s\n", kxString_get(kxLineEdit_getText(edit)));
  std::fflush(stdout);
}

void onAsk(kxObject*) {
  kxInt32 answer = kxMessageBox_question(nullptr, kxString_newString("Question"), kxString_newString("Proceed?"),
                                         kxMessageBoxButton_Yes | kxMessageBoxButton_No);
  std::printf("answer %d\n", answer);
  std::fflush(stdout);
  kxOSWindow_quit(mainWindow->guiManager);
}

// The first frame tells the driver the window is ready; the first frame of a message box tells
// it where the box's first button is, in window coordinates.
void onFrame(kxObject*) {
  if (!announced) {
    announced = true;
    say("ready");
  }
  static kxMessageBox* told = nullptr;
  kxMessageBox* box = nullptr;
  for (kxInt32 i = 0; i < kxTree_getChildCount(mainWindow) && !box; ++i) box = kxOOP_cast<kxMessageBox>(kxTree_getChildAt(mainWindow, i));
  if (!box || box == told) return;
  kxPtrArray* buttons = kxPtrArray_ctor(nullptr, true);
  kxTree_getAllChildren(box, "kxPushButton", buttons);
  if (auto* first = static_cast<kxWidget*>(kxArray_getAt(buttons, 0))) {
    kxPoint at = kxWidget_getAbsolutePos(first);
    kxSize size = kxWidget_getSize(first);
    if (size.w > 0) {
      told = box;
      std::printf("asking %d %d\n", at.x + size.w / 2, at.y + size.h / 2);
      std::fflush(stdout);
    }
  }
  kxOOP_release(buttons);
}

}  // namespace

int main() {
  kxappClassInit();
  kxgraphicsClassInit();
  kxfontsClassInit();
  kxclipboardClassInit();
  kxclipboardMain();
  kxguiClassInit();
  kxFontManager_registerFontHandler("kxTTFFontHandler");
  kxFontManager_loadFonts(KX_DEJAVU_DIR);
  kxGuiDefaults_setDecorator(kxBaseDecorator_newDecoratorFromName("kestrix"));  // handed over
  kxGuiDefaults_setFont(kxFontManager_getFont("DejaVu Sans", "14", "n"));
  mainWindow = kxMainWindow_ctor(nullptr, true);
  if (!kxMainWindow_init(mainWindow, 0, 0, 400, 300, 1)) return 1;
  kxOSWindow_setWindowTitle(mainWindow->guiManager, "Kestrix form");
  kxObject* receiver = kxObject_ctor(nullptr, true);

  kxSigSlot_connect(button("Press", {10, 10, 100, 30}), "click", receiver, "onPressed", &onPressed);
  auto* list = place<kxListWidget>({10, 50, 180, 120});
  for (const char* row : {"Alpha", "Beta", "Gamma"}) {
    kxListWidgetElement* e = kxListWidgetElement_ctor(nullptr, true);
    kxBaseElement_setText(e, kxString_newString(row));
    kxListWidget_addElement(list, e);
  }
  kxSigSlot_connect(list, "selectionChanged", receiver, "onSelection", &onSelection);
  auto* edit = place<kxLineEdit>({200, 50, 180, 28});
  kxSigSlot_connect(edit, "returnPressed", receiver, "onReturn", &onReturn);
  kxSigSlot_connect(button("Ask", {200, 100, 100, 30}), "click", receiver, "onAsk", &onAsk);
  kxSigSlot_connect(mainWindow->guiManager, "sigIdle", receiver, "onFrame", &onFrame);

  kxOSWindow_mainLoop(mainWindow->guiManager);
  kxOOP_release(receiver);
  kxOOP_release(mainWindow);
  kxGuiDefaults_release();
  return 0;
}
