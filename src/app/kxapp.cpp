/*
 * Gathers the kxapp module's twenty classes into one type list, which both the register and free
 * functions hand to kxModuleClasses. Because both functions use the same list, they always cover
 * the same classes. The start-up function does no work.
 */
#include "kxapp.h"

#include "kxAccelerateEvent.h"
#include "kxApplication.h"
#include "kxApplicationInitCB.h"
#include "kxBaseEventLoop.h"
#include "kxCloseEvent.h"
#include "kxEvent.h"
#include "kxFocusEvent.h"
#include "kxInputEvent.h"
#include "kxKeyEvent.h"
#include "kxKeySequenceManager.h"
#include "kxModuleClasses.h"
#include "kxMouseEvent.h"
#include "kxMoveEvent.h"
#include "kxPlugin.h"
#include "kxPluginManager.h"
#include "kxQuitEvent.h"
#include "kxShortcutEvent.h"
#include "kxSizeEvent.h"
#include "kxTimer.h"
#include "kxTimersThread.h"
#include "kxTipEvent.h"

using kxappClasses =
    kxModuleClassList<kxQuitEvent, kxPluginManager, kxApplication, kxPlugin, kxFocusEvent, kxShortcutEvent, kxEvent,
                kxKeySequenceManager, kxBaseEventLoop, kxMouseEvent, kxCloseEvent, kxMoveEvent, kxApplicationInitCB,
                kxTimer, kxKeyEvent, kxSizeEvent, kxAccelerateEvent, kxTipEvent, kxTimersThread, kxInputEvent>;

void kxappClassInit() { kxModuleClasses_register(kxappClasses{}); }

// Frees in list order, not in reverse, so kxTimer is unregistered before kxTimersThread, whose
// registry its timers sit in.
void kxappClassFree() { kxModuleClasses_free(kxappClasses{}); }

bool kxappMain() { return true; }
