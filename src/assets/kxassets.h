// The assets module: application data files found and opened relative to a working directory.
#pragma once

// Registers kxAssetsManager, then kxAsset, each unless registered already; never fails.
void kxassetsClassInit();
// Unregisters both classes by name in the same order; unknown names are ignored.
void kxassetsClassFree();
// The module's start-up work: none. Always 1.
int kxassetsMain();
