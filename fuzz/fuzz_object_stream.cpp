// Arbitrary bytes read as a sequence of size-prefixed objects of any class the data modules register.
#include <cstddef>
#include <cstdint>

#include "kxTestMemoryStream.h"
#include "kxFuzzModules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxFuzz_startModules();
  kxTestMemoryStream input(std::vector<kxUInt8>(data, data + size));
  for (;;) {
    kxInt32 total = 0;
    kxBaseClass* object = kxBaseClass_classRead(input.stream, &total, nullptr);
    if (!object) break;
    kxOOP_release(object);
  }
  return 0;
}
