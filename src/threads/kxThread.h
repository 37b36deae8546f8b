// kxThread: runs a body on a new system thread and reports its start and end through the signals "started" and
// "finished", both emitted on the new thread. Subclasses override run; execCb runs a plain function instead. A body's
// end wakes the main loop (kxOS_wakeMainLoop), so a window waiting for it need not poll.
//
// The object never outlives a thread it started unnoticed: starting again first reaps the previous thread, and destroy
// waits for a running body to return (the thread itself, ending its own object from a slot, detaches instead). A copy
// reads nothing the worker writes and starts idle, without a thread, a callback or connections.
#pragma once

#include <pthread.h>

#include "kxObject.h"

using kxThreadCallback = void (*)(void* data);

#define kxThread_METHODS(X, C)                                                                        \
  X(C, OVERRIDE, create)                                                                              \
  X(C, OVERRIDE_AS, kxBaseClass*, clone, C* destination)                                              \
  X(C, OVERRIDE, destroy)                                                                             \
  /* The body; empty here. */                                                                         \
  X(C, NEW, void, run)                                                                                \
  /* Starts run on a new thread: false while a body runs or when the system refuses a thread. */      \
  X(C, NEW, bool, exec)                                                                               \
  /* Starts callback(data) on a new thread; failures as exec. A null callback runs nothing but still  \
     emits both signals. */                                                                           \
  X(C, NEW, bool, execCb, kxThreadCallback callback, void* data)                                      \
  /* True from a successful start until the body has returned. */                                     \
  X(C, NEW, bool, isRunning)                                                                          \
  /* Waits for the last started thread to end: true on success, false when none was started since the \
     last join or when called from that thread itself. */                                             \
  X(C, NEW, bool, join)                                                                               \
  /* Emitted on the new thread as it begins, and when its run has ended. */                           \
  X(C, SIGNAL, "started")                                                                             \
  X(C, SIGNAL, "finished")
struct kxThread : kxObject {
  KX_MEMBERS(kxThread, kxObject)
  pthread_t thread;
  // Written by the worker and read elsewhere: accessed atomically only.
  bool running;
  kxThreadCallback callback;
  void* callbackData;
  // Set while thread names a started thread that nobody has joined or detached yet.
  kxUInt8 joinable;
};

KX_CLASS(kxThread)
