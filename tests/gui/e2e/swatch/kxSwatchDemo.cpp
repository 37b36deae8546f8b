// The demo of docs/writing-a-control.md: one swatch in a window, named for the tests through the
// demo kit, saying its level whenever it changes and "swatchChanged" at every click.
#include <string>

#include "kxDemoKit.h"
#include "kxHBoxLayout.h"
#include "kxModuleClasses.h"
#include "kxSwatch.h"

// [doc demo]
int main(int argc, char** argv) {
  kxMainWindow* window = kxDemo_open(argc, argv, "Kestrix swatch", 200, 160);
  if (!window) return 1;
  kxModuleClasses_registerOne<kxSwatch>();
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(row, 30);
  kxWidget_setLayout(window, row);
  kxSwatch* swatch = kxDemo_add<kxSwatch>(row, {120, 100});
  kxDemo_watch("swatch", swatch, [swatch] { return std::to_string(kxSwatch_getLevel(swatch)); });
  kxSigSlot_connect(
      swatch, "swatchChanged", kxDemo_listener(), "onSwatchChanged", +[](kxObject*) { kxDemo_say("swatchChanged"); });
  return kxDemo_run();
}
// [doc end]
