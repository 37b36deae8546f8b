// The one copy of stb_truetype's implementation in the framework. Its memory comes from the
// framework's allocator, so that a glyph image can own the bitmap stb_truetype hands out and free
// it with kxm_free.
#include "kxm.h"

#define STBTT_malloc(size, user) ((void)(user), kxm_alloc(static_cast<kxInt32>(size)))
#define STBTT_free(block, user) ((void)(user), kxm_free(block))
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
