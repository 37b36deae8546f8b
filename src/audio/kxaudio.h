// The audio module: WAV sounds played through OpenAL. Registering its classes opens no device;
// kxAudioManager_init does.
#pragma once

// Registers kxAudioManager, kxAudioListener, kxAudioSource and kxAudioBuffer, in that order, each
// unless registered already; never fails.
void kxaudioClassInit();
// Unregisters the four classes by name in the same order; unknown names are ignored.
void kxaudioClassFree();
// The module's start-up work: none. Always 1.
int kxaudioMain();
