/*
 * Names the audio module's four classes in one list, so that registering and freeing use the same
 * order; the module's main does no work.
 */
#include "kxaudio.h"

#include "kxAudioBuffer.h"
#include "kxAudioListener.h"
#include "kxAudioManager.h"
#include "kxAudioSource.h"
#include "kxModuleClasses.h"

using kxaudioClasses = kxModuleClassList<kxAudioManager, kxAudioListener, kxAudioSource, kxAudioBuffer>;

void kxaudioClassInit() { kxModuleClasses_register(kxaudioClasses{}); }

void kxaudioClassFree() { kxModuleClasses_free(kxaudioClasses{}); }

int kxaudioMain() { return 1; }
