// kxAssetsManager: finds and opens an application's data files relative to one working directory
// (the application directory at first). Each class function that takes a path runs with the
// process's current directory switched to the working directory and switches it back before it
// returns, so no other thread may rely on relative paths meanwhile. An empty working directory
// turns the switch off: paths are then relative to the current directory. Used only through its
// class functions, on the main thread.
#pragma once

#include "kxBaseClass.h"
#include "kxam.h"

// Size of the working-directory buffer, its terminating zero included.
inline constexpr int kxAssetsManager_WorkingDirSize = 512;

#define kxAssetsManager_METHODS(X, C)                                                              \
  /* Sets the working directory to the application directory. */                                  \
  X(C, CLASS_HOOK, classInit)                                                                      \
  /* Each path function fails (null or false) without doing its work when the working directory   \
     cannot be entered (for lack of descriptors: the path noted with kxUnopened_note); otherwise   \
     as its kxam_ function. */                                                                     \
  X(C, CLASS_FN, kxAsset*, openAsset, const char* path, bool textMode)                             \
  X(C, CLASS_FN, bool, fileExists, const char* path)                                               \
  X(C, CLASS_FN, bool, enumAssets, const char* folder, const char* extension, kxam_AssetCallback callback, \
    void* data)                                                                                    \
  X(C, CLASS_FN, kxImage*, loadImage, const char* path)                                            \
  X(C, CLASS_FN, kxAudioSource*, loadAudio, const char* path)                                      \
  X(C, CLASS_FN, kxParser*, loadParser, const char* path)                                          \
  /* Copies path as the new working directory ("" turns switching off). False, directory kept,    \
     for null or a path of 512 characters or more. */                                              \
  X(C, CLASS_FN, bool, setWorkingDir, const char* path)                                            \
  /* Copies the working directory into buffer (at least kxAssetsManager_WorkingDirSize bytes);     \
     nothing for null. */                                                                          \
  X(C, CLASS_FN, void, getWorkingDir, char* buffer)

struct kxAssetsManager : kxBaseClass {
  KX_MEMBERS(kxAssetsManager, kxBaseClass)
};
KX_CLASS(kxAssetsManager)
