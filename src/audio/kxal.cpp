#include "kxal.h"

kxInt32 __al_error_code = AL_NO_ERROR;

void kxal_clearErrors() {
  // OpenAL keeps one pending error per context, so a few reads always suffice.
  for (int i = 0; i < 4 && alGetError() != AL_NO_ERROR; i++) {
  }
}
