// kxThread: runs a body on a new system thread and reports its start and end through the signals "started" and
// "finished", both emitted on the new thread. Subclasses override run; execCb runs a plain function instead.
//
// The object never outlives a thread it started unnoticed: starting again first reaps the previous thread, and destroy
// waits for a running body to return (the thread itself, ending its own object from a slot, detaches instead).
#pragma once

#include <pthread.h>

#include "kxObject.h"

struct kxThread;

using kxThreadCallback = void (*)(void* data);

struct kxThread_VT : kxClassDef<kxObject>::VT {
  void (*run)(kxThread* self);
  bool (*exec)(kxThread* self);
  bool (*execCb)(kxThread* self, kxThreadCallback callback, void* data);
  bool (*isRunning)(kxThread* self);
  bool (*join)(kxThread* self);
};

struct kxThread : kxObject {
  pthread_t thread;
  // Written by the worker and read elsewhere: accessed atomically only.
  bool running;
  kxThreadCallback callback;
  void* callbackData;
  // Set while thread names a started thread that nobody has joined or detached yet.
  kxUInt8 joinable;

  static bool create(kxThread* self);
  static kxBaseClass* clone(kxThread* self, kxThread* destination);
  static void destroy(kxThread* self);
  static void run(kxThread* self);
  static bool exec(kxThread* self);
  static bool execCb(kxThread* self, kxThreadCallback callback, void* data);
  static bool isRunning(kxThread* self);
  static bool join(kxThread* self);
};

KX_CLASS(kxThread, kxObject, kxThread_VT, kxClassFunctions)

// The body; empty here.
KX_VIRTUAL(kxThread, run)
// Starts run on a new thread: false while a body runs or when the system refuses a thread.
KX_VIRTUAL(kxThread, exec)
// Starts callback(data) on a new thread; failures as exec. A null callback runs nothing but still emits both signals.
KX_VIRTUAL(kxThread, execCb)
// True from a successful start until the body has returned.
KX_VIRTUAL(kxThread, isRunning)
// Waits for the last started thread to end: true on success, false when none was started since the last join or when
// called from that thread itself.
KX_VIRTUAL(kxThread, join)
