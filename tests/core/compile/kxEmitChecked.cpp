// Compiled by the tests kxcore_emit_checked_*: the checked emit must accept the declared
// arguments (KX_EMIT_CASE 0) and refuse other ones (1) and an undeclared name (2).
#include "kxTree.h"

void kxEmitChecked(kxTree* tree) {
#if KX_EMIT_CASE == 1
  kxSigSlot_emit<"childAdded">(tree, kxInt32(1));
#elif KX_EMIT_CASE == 2
  kxSigSlot_emit<"childAddde">(tree, tree);
#else
  kxSigSlot_emit<"childAdded">(tree, tree);
#endif
}
