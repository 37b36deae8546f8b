/*
 * Shows a task manager's batch as it runs: a tree with one row per task and a child row for each
 * message it pushes, a bar and label for tasks and another pair for the current task's steps, and
 * a close button. The dialog's slots are connected to the manager's signals through one shared
 * list, so connecting and disconnecting stay matched. The GUI manager's idle signal steps the
 * batch once per frame. Starting a batch locks input and disables Close. The end of a batch
 * finishes the manager, unlocks input, marks the last task and colours the title by the outcome,
 * then closes the dialog when auto-close is set and there were no errors. performTasks wraps all
 * of this in a modal run that disconnects and disposes of the dialog afterwards.
 */
#include "kxTaskDialog.h"

#include <cstdio>

#include "kxBaseDecorator.h"
#include "kxGridLayout.h"
#include "kxGuiApplication.h"
#include "kxGuiManager.h"
#include "kxGuiStrings.h"
#include "kxImage.h"
#include "kxLabel.h"
#include "kxMainWindow.h"
#include "kxObserver.h"
#include "kxPalette.h"
#include "kxProgressBar.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxTaskHandler.h"
#include "kxTaskHandlerItem.h"
#include "kxTaskManager.h"
#include "kxTreeWidget.h"
#include "kxTreeWidgetElement.h"
#include "kxVBoxLayout.h"
#include "kxi18n.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxTaskDialog)

namespace {

// Room for one formatted cell text; snprintf cuts longer messages to fit.
constexpr size_t kTextBuffer = 8192;

struct MessageKind {
  const char* prefix;
  const char* image;
};
// Indexed by a handler item's kind, 0 to 2: the prefix put before its message and the decorator
// image for its row.
constexpr MessageKind kKinds[] = {
    {"Information: ", "kx_information"}, {"Warning: ", "kx_warning"}, {"Error: ", "kx_critical"}};

kxLabel* fixedLabel(const char* text) {
  kxLabel* label = kxLabel_ctor(nullptr, true);
  kxLabel_setText(label, kxGuiStrings_translate(text));
  kxWidget_setSizeFlagH(label, 1);
  return label;
}

kxProgressBar* fixedBar() {
  kxProgressBar* bar = kxProgressBar_ctor(nullptr, true);
  kxWidget_setSizeFlagH(bar, 1);
  return bar;
}

// The decorator's image of that name, handed to the cell; a missing image leaves the cell bare.
void setDecoratorImage(kxTaskDialog* self, kxTreeWidgetElement* row, const char* name, kxInt32 column) {
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxImage* image = decorator ? kxBaseDecorator_getImage(decorator, name) : nullptr;
  if (!image) return;
  if (kxTreeWidgetElement_getElement(row, column)) {
    kxTreeWidgetElement_setImage(row, image, column);
  } else {
    kxOOP_release(image);
  }
}

void setCellText(kxTreeWidgetElement* row, const char* text, kxInt32 column) {
  // A null text becomes an empty cell rather than being skipped, so every column of a row is set.
  kxTreeWidgetElement_setText(row, kxString_newString(text ? text : ""), column);
}

void buildTree(kxTaskDialog* self) {
  self->tree = kxTreeWidget_ctor(nullptr, true);
  // Three columns, Message, Description and Object, with their titles translated and fixed
  // starting widths.
  kxTreeWidget_setColumnCount(self->tree, 3);
  const struct {
    const char* title;
    kxInt32 width;
  } columns[] = {{"Message", 300}, {"Description", 400}, {"Object", 150}};
  for (kxInt32 i = 0; i < 3; ++i) {
    kxTreeWidget_setColumnText(self->tree, kxGuiStrings_translate(columns[i].title), i);
    kxTreeWidget_setColumnWidth(self->tree, columns[i].width, i);
  }
}

void buildLayout(kxTaskDialog* self) {
  self->titleLabel = fixedLabel("Tasks");
  self->taskLabel = fixedLabel("Ready:");
  self->stepLabel = fixedLabel("Ready:");
  self->taskProgress = fixedBar();
  self->stepProgress = fixedBar();
  self->closeButton = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(self->closeButton, kxGuiStrings_translate("Close"));
  kxWidget_setSizeFlagH(self->closeButton, 1);
  buildTree(self);
  // The layout runs from top to bottom: title, tree, a one-row grid holding task label, task bar,
  // step label and step bar, then Close.
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxGridLayout* bars = kxGridLayout_ctor(nullptr, true);
  kxWidget_setLayout(self, column);
  kxLayout_addWidget(column, self->titleLabel);
  kxLayout_addWidget(column, self->tree);
  kxLayout_addElement(column, bars);
  kxWidget* cells[] = {self->taskLabel, self->taskProgress, self->stepLabel, self->stepProgress};
  for (kxInt32 i = 0; i < 4; ++i) kxGridLayout_addCellWidget(bars, cells[i], 0, i, 1, 1);
  kxLayout_addWidget(column, self->closeButton);
}

void connectOwn(kxTaskDialog* self) {
  KX_CONNECT(self->tree, "elementDoubleClicked", self, slotElementDoubleClicked);
  KX_CONNECT(self->closeButton, "click", self, close);
  // Without a GUI manager no idle signal arrives, so slotIdle never steps the batch.
  if (kxGuiManager* gui = kxGuiManager_getInstance()) KX_CONNECT(gui, "sigIdle", self, slotIdle);
}

// The manager's signals and the slots they reach.
template <class Visit>
void eachConnection(kxTaskDialog* self, Visit visit) {
  // Listing each signal with its slot here lets setTaskManager connect and disconnect the same
  // set; a signal added here is covered both ways.
  auto* vt = kxVT(self);
  visit("sigStarted", "slotStarted", kxSlotFn(vt->slotStarted));
  visit("sigEnded", "slotEnded", kxSlotFn(vt->slotEnded));
  visit("sigCleared", "slotCleared", kxSlotFn(vt->slotCleared));
  visit("sigHandleStartTask", "slotHandleStartTask", kxSlotFn(vt->slotHandleStartTask));
  visit("sigHandleEndTask", "slotHandleEndTask", kxSlotFn(vt->slotHandleEndTask));
  visit("sigHandlerItemPushed", "slotHandlerItemPushed", kxSlotFn(vt->slotHandlerItemPushed));
  visit("sigHandlerNumStepsChanged", "slotHandlerNumStepsChanged", kxSlotFn(vt->slotHandlerNumStepsChanged));
  visit("sigHandlerTextChanged", "slotHandlerTextChanged", kxSlotFn(vt->slotHandlerTextChanged));
  visit("sigHandlerBegin", "slotHandlerBegin", kxSlotFn(vt->slotHandlerBegin));
  visit("sigHandlerEnd", "slotHandlerEnd", kxSlotFn(vt->slotHandlerEnd));
  visit("sigHandlerValueChanged", "slotHandlerValueChanged", kxSlotFn(vt->slotHandlerValueChanged));
}

void lockInput(kxTaskDialog* self, bool lock) {
  // Only a change of state reaches kxGuiManager_lockInput, so the dialog locks and unlocks the GUI
  // manager's input at most once each, however often it is asked.
  if (lock == (self->holdsLock != 0)) return;
  self->holdsLock = lock;
  kxGuiManager_lockInput(lock);
}

void showVerdict(kxTaskDialog* self, kxPalette* palette, kxTaskManager* manager) {
  kxInt32 warnings = kxTaskManager_getNumWarnings(manager), errors = kxTaskManager_getNumErrors(manager);
  // The title's colour is picked by outcome: one colour when there are errors, another for
  // warnings only, a third when clean. Warnings alone still read "Done".
  kxByteColor colour = errors > 0 ? kxByteColor{255, 0, 0, 255}
                                  : (warnings > 0 ? kxByteColor{0, 255, 255, 255} : kxByteColor{0, 255, 0, 255});
  // The palette is the copy slotEnded made, so the label's own palette is not changed in place.
  kxPalette_setColor(palette, 1, &colour);
  kxWidget_setPalette(self->titleLabel, palette);
  kxLabel_setText(self->titleLabel, kxGuiStrings_translate(errors > 0 ? "Failed" : "Done"));
}

}  // namespace

bool kxTaskDialog::create(kxTaskDialog* self) {
  if (!kxFields_create(self)) return false;
  self->autoClose = 0;
  self->holdsLock = 0;
  buildLayout(self);
  connectOwn(self);
  // Creation fails unless the field setup produced the taskManager observer, which every getter
  // and setter of the manager reads.
  return self->taskManager != nullptr;
}

void kxTaskDialog::destroy(kxTaskDialog* self) {
  // A dialog destroyed mid-batch gives back the input lock it took.
  lockInput(self, false);
  kxFields_destroy(self);
}

kxTaskManager* kxTaskDialog::getTaskManager(kxTaskDialog* self) {
  // The manager is read through the observer each time rather than kept as a plain pointer, so
  // later calls see it anew.
  return self->taskManager ? static_cast<kxTaskManager*>(kxObserver_getPtr(self->taskManager)) : nullptr;
}

void kxTaskDialog::setTaskManager(kxTaskDialog* self, kxTaskManager* manager) {
  kxTaskManager* previous = kxTaskDialog_getTaskManager(self);
  // Disconnects from the previous manager only when it differs; a null manager just disconnects
  // and clears the observer.
  if (previous && previous != manager)
    eachConnection(self, [&](const char* signal, const char*, kxSlotFunction) {
      kxSigSlot_disconnectReceiver(previous, signal, self);
    });
  if (manager)
    eachConnection(self, [&](const char* signal, const char* slot, kxSlotFunction fn) {
      kxSigSlot_connect(manager, signal, self, slot, fn);
    });
  kxObserver_setPtr(self->taskManager, manager);
}

void kxTaskDialog::setAutoClose(kxTaskDialog* self, kxUInt8 autoClose) { self->autoClose = autoClose; }

// A batch whose manager went or stopped without "sigEnded" is ended here, so the lock never stays.
// A running batch takes one step a frame, and asks for the next frame while it runs.
void kxTaskDialog::slotIdle(kxTaskDialog* self) {
  kxTaskManager* manager = kxTaskDialog_getTaskManager(self);
  if (manager && kxTaskManager_isRunning(manager)) {
    // Argument 0 is handed to the manager as at the end of a batch; the wake-up makes the main
    // loop run another frame even when no input arrives.
    kxTaskManager_process(manager, 0);
    kxOS_wakeMainLoop();
    return;
  }
  // A manager that is gone or no longer running while the lock is held is ended here, exactly as
  // if it had sent "sigEnded".
  if (self->holdsLock) kxTaskDialog_slotEnded(self);
}

void kxTaskDialog::slotStarted(kxTaskDialog* self, kxString* title) {
  if (title) kxWindow_setTitle(self, title);
  kxTaskManager* manager = kxTaskDialog_getTaskManager(self);
  // One step of the task bar per task, advanced by slotHandleEndTask; with no manager the range is
  // 0 to 0.
  kxProgressBar_setRange(self->taskProgress, 0, manager ? kxTaskManager_getNumTasks(manager) : 0);
  kxWidget_setEnabled(self->closeButton, false);
  lockInput(self, true);
}

void kxTaskDialog::slotEnded(kxTaskDialog* self) {
  // Copied first, so showVerdict changes a palette of the dialog's own.
  kxPalette* palette = kxPalette_copy(kxWidget_getPalette(self->titleLabel));
  kxTaskManager* held = kxTaskDialog_getTaskManager(self);
  // The hold keeps the manager alive through finish; it is ended only after the last use below.
  kxSigSlot_hold(held);  // its finish may release it
  if (kxTaskManager* manager = held) {
    kxTaskManager_process(manager, 0);
    kxTaskManager_finish(manager);
  }
  kxWidget_setEnabled(self->closeButton, true);
  lockInput(self, false);
  // The manager is fetched again after finish, since the observer may no longer yield it; the
  // summary then runs only for a manager still there.
  if (kxTaskManager* manager = kxTaskDialog_getTaskManager(self)) {
    kxTaskDialog_updatePreviousHandler(self);
    kxLabel_setText(self->taskLabel, kxGuiStrings_translate("Done"));
    kxLabel_setText(self->stepLabel, kxGuiStrings_translate("Done"));
    showVerdict(self, palette, manager);
    // Auto-close is skipped on errors so that the failure stays visible.
    if (self->autoClose && kxTaskManager_getNumErrors(manager) == 0) kxWidget_close(self);
  }
  kxSigSlot_endHold(held);
  kxOOP_release(palette);
}

// Messages pushed after a clear are dropped until the next task row exists.
void kxTaskDialog::slotCleared(kxTaskDialog* self) { self->currentTask = nullptr; }

void kxTaskDialog::slotHandleStartTask(kxTaskDialog* self, kxTaskHandler* task) {
  // The task that ran before gets its final icon before the new row is added.
  kxTaskDialog_updatePreviousHandler(self);
  if (!task) return;
  kxTreeWidgetElement* row = kxTreeWidgetElement_ctor(nullptr, true);
  setDecoratorImage(self, row, "kx_settings", 0);
  setCellText(row, kxTaskHandler_getText(task), 0);
  // Column 0 keeps the task itself, so updatePreviousHandler can read its error, warning and
  // information counts later.
  kxTreeWidgetElement_setData(row, task, 0);
  kxTreeWidgetElement_setExpanded(row, true);
  kxTreeWidget_addTopElement(self->tree, row);
  self->currentTask = row;
  kxLabel_setText(self->taskLabel, kxString_newString(kxTaskHandler_getText(task)));
}

void kxTaskDialog::slotHandleEndTask(kxTaskDialog* self, kxTaskHandler*) {
  // Counts finished tasks against the range slotStarted set.
  kxProgressBar_setValue(self->taskProgress, kxProgressBar_getValue(self->taskProgress) + 1);
}

void kxTaskDialog::slotHandlerItemPushed(kxTaskDialog* self, kxTaskHandlerItem* item) {
  if (!self->currentTask || !item) return;
  kxInt32 kind = kxTaskHandlerItem_getKind(item);
  // Kinds outside 0 to 2 have no entry in kKinds and are dropped.
  if (kind < 0 || kind > 2) return;
  kxString* message = kxTaskHandlerItem_getMessage(item);
  kxString* description = kxTaskHandlerItem_getDescription(item);
  kxObject* object = kxTaskHandlerItem_getObject(item);
  char text[kTextBuffer];
  std::snprintf(text, sizeof text, "%s %s", kxi18n_translate(kKinds[kind].prefix),
                message ? kxString_get(message) : "");
  kxTreeWidgetElement* row = kxTreeWidgetElement_ctor(nullptr, true);
  setCellText(row, text, 0);
  setDecoratorImage(self, row, kKinds[kind].image, 0);
  setCellText(row, description ? kxString_get(description) : "", 1);
  kxString* name = object ? kxObject_getName(object) : nullptr;
  setCellText(row, name ? kxString_get(name) : "", 2);
  // The object column gets its class's image when the application knows a path for it, and the
  // object's name as text.
  const char* path = object ? kxGuiApplication_getClassImagePath(object->classRecord->name) : nullptr;
  if (kxImage* image = path ? kxImage_loadImage(path) : nullptr) kxTreeWidgetElement_setImage(row, image, 2);
  kxTreeWidgetElement_addChild(self->currentTask, row);
}

void kxTaskDialog::updatePreviousHandler(kxTaskDialog* self) {
  kxTreeWidgetElement* row = self->currentTask;
  auto* task = row ? static_cast<kxTaskHandler*>(kxTreeWidgetElement_getData(row, 0)) : nullptr;
  if (!task) return;
  const char* image = "kx_check";
  // Errors take precedence over warnings, and warnings over information; a task with none gets the
  // check mark. Only a failed task also has " [Failed]" added to its text, through the translated
  // format.
  if (kxTaskHandler_getNumErrors(task) > 0) {
    char text[kTextBuffer];
    kxString* current = kxTreeWidgetElement_getText(row, 0);
    std::snprintf(text, sizeof text, kxi18n_translate("%s [Failed]"), current ? kxString_get(current) : "");
    setCellText(row, text, 0);
    image = "kx_critical";
  } else if (kxTaskHandler_getNumWarnings(task) > 0) {
    image = "kx_warning";
  } else if (kxTaskHandler_getNumInformations(task) > 0) {
    image = "kx_information";
  }
  setDecoratorImage(self, row, image, 0);
}

void kxTaskDialog::slotHandlerNumStepsChanged(kxTaskDialog* self, kxInt32 steps) {
  // A count of zero or less keeps the step bar's previous range.
  if (steps > 0) kxProgressBar_setRange(self->stepProgress, 0, steps);
}

void kxTaskDialog::slotHandlerTextChanged(kxTaskDialog* self, kxString* text) {
  // A null text leaves the step label as it was.
  if (text) kxLabel_setText(self->stepLabel, text);
}

void kxTaskDialog::slotHandlerBegin(kxTaskDialog*, kxTaskHandler*) {}

void kxTaskDialog::slotHandlerEnd(kxTaskDialog*, kxTaskHandler*) {}

void kxTaskDialog::slotHandlerValueChanged(kxTaskDialog* self, kxInt32 value) {
  kxProgressBar_setValue(self->stepProgress, value);
}

void kxTaskDialog::slotElementDoubleClicked(kxTaskDialog*, kxTreeWidgetElement*) {}

// After exec the dialog lets go of the manager and goes, so it never drives a later batch.
kxInt32 kxTaskDialog::performTasks(kxClassRecord*, kxTaskManager* manager, void* first, void* second, void* third,
                                   kxUInt8 autoClose) {
  // Returns 0, and shows nothing, for a null manager or a dialog that could not be built.
  if (!manager) return 0;
  kxMainWindow* main = kxGuiApplication_getMainWindow();
  kxTaskDialog* dialog = kxTaskDialog_ctor(nullptr, true);
  if (!dialog) return 0;
  kxTaskDialog_setAutoClose(dialog, autoClose);
  // Sized to 70% by 60% of the main window, e.g. 1000 x 800 gives 700 x 480; 560 x 360 without
  // one.
  kxWidget_setWidth(dialog, main ? static_cast<kxInt32>(kxWidget_getWidth(main) * 0.7) : 560);
  kxWidget_setHeight(dialog, main ? static_cast<kxInt32>(kxWidget_getHeight(main) * 0.6) : 360);
  // Connecting before the start makes sure the dialog receives "sigStarted" and every later signal
  // of the batch.
  kxTaskDialog_setTaskManager(dialog, manager);
  kxTaskManager_start(manager, first, second, third);
  kxInt32 result = kxDialog_exec(dialog);
  // Disconnecting first keeps later batches of the same manager from reaching this dialog.
  kxTaskDialog_setTaskManager(dialog, nullptr);
  // A dialog that was given a parent is deleted through it; otherwise its own reference is
  // released.
  if (kxTree* holder = kxTree_getParent(dialog)) {
    kxTree_deleteChild(holder, dialog);
  } else {
    kxOOP_release(dialog);
  }
  return result;
}
