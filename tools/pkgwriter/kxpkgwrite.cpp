// kxpkgwrite <installer> <manifest> <output>: writes an installer package.
#include <cstdio>

#include "kxOOPStartup.h"
#include "kxPkgWriter.h"
#include "kximage.h"
#include "kxpkg.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kxpkgwrite <installer> <manifest> <output>\n");
    return 2;
  }
  kxOOP_Init("kxpkgwrite");
  // The image module brings the PNG reader the banner is read with.
  kximageClassInit();
  kxpkgClassInit();
  kxPkgWriterManifest manifest;
  std::string error;
  if (!kxPkgWriter_readManifest(argv[2], &manifest, &error) || !kxPkgWriter_write(argv[1], manifest, argv[3], &error)) {
    std::fprintf(stderr, "kxpkgwrite: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
