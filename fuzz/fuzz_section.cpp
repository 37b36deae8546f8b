// Arbitrary bytes as a section file: every section, subsection and value line is walked with the
// parser, and every key found is read back through the settings store in each typed form.
#include <string>

#include "kxFuzzFile.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxTypedArrays.h"

namespace {

void readTyped(kxSettings* settings, const char* section, const char* key) {
  kxInt32 n = 0;
  double d = 0;
  kxUid uid = 0;
  kxString* text = kxString_ctor(nullptr, true);
  kxByteArray* bytes = kxByteArray_ctor(nullptr, true);
  kxSettings_valueExist(settings, section, key);
  kxSettings_readInt(settings, section, key, &n, 0);
  kxSettings_readFloat(settings, section, key, &d, 0);
  kxSettings_readUid(settings, section, key, &uid, 0);
  kxSettings_readString(settings, section, key, text, "");
  kxSettings_readData(settings, section, key, bytes, nullptr);
  kxOOP_release(bytes);
  kxOOP_release(text);
}

// Each section in file order: its values, its first subsection and its end, the cursor put back
// on the section's begin line before the next search.
void walk(kxParser* parser, kxSettings* settings) {
  char name[kxParser_NameSize];
  char sub[kxParser_NameSize];
  char key[kxParser_NameSize];
  std::string value(kxParser_ValueSize, '\0');
  kxParser_rewindAll(parser);
  while (kxParser_findNextSection(parser, name)) {
    kxParserSection at;
    kxParser_getSection(parser, &at);
    kxParser_getNumValues(parser);
    kxParser_getEndOfSection(parser);
    while (kxParser_findNextValue(parser, key, value.data())) readTyped(settings, name, key);
    kxParser_goToSection(parser, &at);
    kxParser_findNextSubSection(parser, name, sub);
    kxParser_goToSection(parser, &at);
    kxParser_getValue(parser, "key", value.data());
    kxParser_goToSection(parser, &at);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = kxFuzz_writeFile(data, size);
  if (!path) return 0;
  kxParser* parser = kxParser_ctor(nullptr, true);
  kxSettings* settings = kxSettings_ctor(nullptr, true);
  if (kxParser_openFile(parser, path) && kxSettings_open(settings, 2, path)) walk(parser, settings);
  kxOOP_release(settings);
  kxOOP_release(parser);
  return 0;
}
