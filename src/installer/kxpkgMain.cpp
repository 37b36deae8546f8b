// The installer's entry: everything happens in kxmain.
#include "kxpkg.h"

int main(int argc, char** argv) { return kxmain(argc, argv); }
