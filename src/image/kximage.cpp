/*
 * Sets up and frees the image module's classes as one set.
 */
#include "kximage.h"

#include "kxImage.h"
#include "kxImageData.h"
#include "kxImageIO.h"
#include "kxImageLoader.h"
#include "kxModuleClasses.h"
#include "kxPngIO.h"

// Registering kxPngIO also sets up the loader and puts PNG on its list.
void kximageClassInit() { kxModuleClasses_register<kxImageData, kxPngIO, kxImageLoader, kxImage, kxImageIO>(); }

void kximageClassFree() { kxModuleClasses_free<kxImageData, kxPngIO, kxImageLoader, kxImage, kxImageIO>(); }

int kximageMain() { return 1; }
