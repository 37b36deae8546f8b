// Arbitrary bytes as JSON text: parsed, printed in every mode, and minified.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "kxJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kxJSON* root = kxJSON_parse(text.c_str());
  if (root) {
    kxm_free(kxJSON_print(root));
    kxm_free(kxJSON_printUnformatted(root));
    kxm_free(kxJSON_printBuffered(root, 1, true));
    kxOOP_release(root);
  }
  kxJSON_minify(text.data());
  kxOOP_release(kxJSON_parse(text.c_str()));
  return 0;
}
