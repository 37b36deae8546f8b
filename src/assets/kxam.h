// kxam_: the asset manager's work on paths as they stand, relative to the process's current
// directory. kxAssetsManager's class functions run them inside its working directory.
#pragma once

#include "kxTypes.h"

struct kxAsset;
struct kxAudioSource;
struct kxImage;
struct kxParser;

// Called by kxam_enumAssets with each asset found (not opened; released when the callback
// returns, so a callback that keeps it takes a reference) and the caller's data. The result is
// ignored.
using kxam_AssetCallback = int (*)(kxAsset* asset, void* data);

// What kxam_enumAssetsCB needs of a walk.
struct kxam_EnumRequest {
  kxam_AssetCallback callback;
  void* data;
};

// A new opened asset (reference count 0, the caller's) covering the whole file; null when the
// file cannot be opened for reading, its path has 1280 characters or more, or it has 2 GiB or
// more. Here and in the walk and loads below, what cannot be opened for lack of descriptors is
// noted with kxUnopened_note.
kxAsset* kxam_openAsset(const char* path, bool textMode);
// True when the file opens for reading; false for null.
bool kxam_fileExists(const char* path);
// Walks folder and its subfolders (a subfolder before its own entry) and hands callback an
// unopened asset for every entry whose text after its last '.' equals extension exactly, or for
// every entry (subfolders included) with "*" or "*.*". Entries that cannot be opened are skipped.
// Always true.
bool kxam_enumAssets(const char* folder, const char* extension, kxam_AssetCallback callback, void* data);
// One entry of the walk: a kxDm_enumFiles callback whose data is a kxam_EnumRequest. Always 0.
int kxam_enumAssetsCB(const char* path, const char* name, void* request);
// A new image (the caller's) loaded from the file, opened as an asset's own name (a FIFO there is
// refused, never waited on); null when loading fails.
kxImage* kxam_loadImage(const char* path);
// kxAudioSource_loadf of the file, opened as kxam_loadImage opens it: a new source (the caller's)
// or null.
kxAudioSource* kxam_loadAudio(const char* path);
// A new section-file parser (the caller's) that opened the file; null when opening fails.
kxParser* kxam_loadParser(const char* path);
