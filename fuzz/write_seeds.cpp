// Writes the fuzz targets' seed inputs and dictionaries, small valid inputs of every kind they
// read, made with the framework's own writers so that they follow its formats as they change:
//   write_seeds <folder>  ->  <folder>/<target>/<seed>...  and  <folder>/<target>.dict
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "kxTestMemoryStream.h"
#include "kxTestPng.h"
#include "kxCompressDecompress.h"
#include "kxFuzzFile.h"
#include "kxFuzzModules.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxPng.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"

namespace {

using Bytes = std::vector<kxUInt8>;

// The output folder, which main sets before any writer runs. Every path that save and
// saveDictionary build starts with it.
std::string root;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A file that cannot be opened reads as no bytes. sectionSeeds counts an empty result as failure.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool save(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::string folder = root + "/" + target;
  // The result is ignored, so an existing folder is no problem. The write's stream state alone
  // decides what save returns.
  mkdir(folder.c_str(), 0755);
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A libFuzzer dictionary: one quoted token a line, bytes outside plain text escaped.
bool saveDictionary(const std::string& target, const std::vector<std::string>& tokens) {
  std::ofstream out(root + "/" + target + ".dict");
  for (const std::string& token : tokens) {
    out << '"';
    for (unsigned char c : token) {
      char escaped[8];
      // Any byte outside 0x20 to 0x7E, and also the quote and the backslash, becomes \xHH. For
      // example, tab (0x09) becomes \x09, so the grid token "\t" is written as "\x09".
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out << (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? std::string(1, static_cast<char>(c)) : escaped);
    }
    out << "\"\n";
  }
  return static_cast<bool>(out);
}

Bytes written(kxBaseClass* object, bool sized) {
  kxTestMemoryStream out;
  // When sized is set the object goes through kxBaseClass_classWrite, otherwise through
  // kxBaseClass_write. A failed write gives no bytes.
  bool ok = sized ? kxBaseClass_classWrite(object, out.stream) : kxBaseClass_write(object, out.stream);
  return ok ? out.data() : Bytes{};
}

// One record of every class the data modules register, as the class constructs itself, and one
// stream of a filled string array followed by a string; the class names make the dictionary.
bool objectStreamSeeds() {
  // The modules start before the class list is walked, so that the list holds the classes they
  // register.
  kxFuzz_startModules();
  std::vector<std::string> names;
  bool ok = true;
  for (kxClassItem* node = kxOOP_getClasseslist(); node; node = node->next) {
    const char* name = node->classRecord->name;
    // Every listed name goes into the dictionary, even when no record is saved for its class.
    names.push_back(name);
    kxBaseClass* object = kxOOP_newFromName(name);
    Bytes record = object ? written(object, true) : Bytes{};
    kxOOP_release(object);
    // A class that cannot be made from its name, or that writes nothing, gets no seed. ok turns
    // false only when a save fails, and a failure does not stop the loop.
    if (!record.empty()) ok = save("fuzz_object_stream", name, record) && ok;
  }
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  kxArray_pushBack(list, kxString_newString("first"));
  kxArray_pushBack(list, kxString_newString("second"));
  kxString* text = kxString_newString("text");
  Bytes both = written(list, true);
  Bytes second = written(text, true);
  // The sequence seed is the string array's record followed directly by the string's record, so
  // the reader meets two records back to back.
  both.insert(both.end(), second.begin(), second.end());
  kxOOP_release(list);
  return save("fuzz_object_stream", "sequence", both) && saveDictionary("fuzz_object_stream", names) && ok;
}

Bytes compressed(const Bytes& input, kxInt32 blockSize) {
  kxTestMemoryStream in(input);
  kxTestMemoryStream out;
  return kxCompressDecompress_compressDataStream(in.stream, out.stream, blockSize) ? out.data() : Bytes{};
}

bool blobSeeds() {
  Bytes input = bytesOf("key=value\n");
  // The values are truncated to 8 bits, so the input mixes text with bytes spread over the whole
  // range. For example, i = 7 gives 259, which is stored as 3.
  for (int i = 0; i < 64; i++) input.push_back(static_cast<kxUInt8>(i * 37));
  Bytes twoBlobs = compressed(input, 0);
  Bytes tail = compressed(bytesOf("tail"), 16);
  // two-blobs is made of two separately compressed streams joined end to end, the second with
  // block size 16.
  twoBlobs.insert(twoBlobs.end(), tail.begin(), tail.end());
  return save("fuzz_blob", "one-block", compressed(input, 0)) &&
         save("fuzz_blob", "small-blocks", compressed(input, 16)) && save("fuzz_blob", "two-blobs", twoBlobs) &&
         saveDictionary("fuzz_blob", {kxCompressDecompress_Magic});
}

bool jsonSeeds() {
  return save("fuzz_json", "object",
              bytesOf(
                  "{\"name\": \"k\\u00e9y\\n\", \"list\": [1, -2.5e3, true, false, null], \"nested\": {\"a\": []}}")) &&
         save("fuzz_json", "comments", bytesOf("/* note */ [\"x\", // line\n 0.125]")) &&
         saveDictionary("fuzz_json",
                        {"{", "}", "[", "]", ":", ",", "\"", "true", "false", "null", "\\u", "e+", "/*", "*/", "//"});
}

bool gridSeeds() {
  // The seed has a header row, a quoted cell holding a tab, a negative float, an empty quoted
  // cell, and one CRLF line end among LF ones.
  return save("fuzz_grid", "table", bytesOf("name size \"full name\"\nbob 3 \"Bob\tB\"\r\nann -4.5 \"\"\n")) &&
         saveDictionary("fuzz_grid", {"\"", "\t", "\r\n"});
}

// A section file by hand with nested sections and a comment, and one written by the settings store
// with a value of each stored form.
bool sectionSeeds() {
  Bytes settingsFile;
  // Without a path from kxFuzz_writeFile no settings file is made. settingsFile then stays empty
  // and the function reports failure.
  if (const char* path = kxFuzz_writeFile(nullptr, 0)) {
    kxSettings* settings = kxSettings_ctor(nullptr, true);
    kxByteArray* data = kxByteArray_ctor(nullptr, true);
    for (kxByte b : {0x00, 0xAB, 0xFF}) kxArray_pushBack(data, &b);
    kxString* text = kxString_newString("text");
    // The chain stops at the first write that fails. In that case nothing is read back and
    // settingsFile stays empty.
    if (kxSettings_open(settings, 2, path) && kxSettings_writeInt(settings, "gui", "int", -7) &&
        kxSettings_writeFloat(settings, "gui", "float", 0.5) && kxSettings_writeUid(settings, "app", "uid", 42) &&
        kxSettings_writeString(settings, "app", "string", text) &&
        kxSettings_writeData(settings, "app", "data", data)) {
      settingsFile = fileBytes(path);
    }
    kxOOP_release(data);
    kxOOP_release(settings);
  }
  // Because of short-circuiting, an empty settings file also skips the nested seed and the
  // dictionary.
  return !settingsFile.empty() && save("fuzz_section", "settings", settingsFile) &&
         save("fuzz_section", "nested",
              bytesOf("# comment\n@app/gui\nlocale=en-us\n@app/gui/sub\nkey=v\napp/gui/sub@\napp/gui@\n")) &&
         saveDictionary("fuzz_section", {"@", "=", "#", "\n"});
}

// PNG files of each colour type and depth the reader meets, and the kxImage block with pixels.
bool pngSeeds() {
  struct Seed {
    const char* name;
    kxTestPngLayout layout;
  } seeds[] = {
      {"rgb", {2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60}}},
      {"rgb16", {1, 1, PNG_COLOR_TYPE_RGB, 16, {1, 2, 3, 4, 5, 6}}},
      {"rgba-interlaced", {3, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, Bytes(24, 0x80), true}},
      {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 8}}},
      {"palette", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1}}},
  };
  bool ok = true;
  for (const Seed& seed : seeds) {
    // kxTestPng_write writes to a path, so each PNG goes through a file and is read back as bytes.
    const char* path = kxFuzz_writeFile(nullptr, 0);
    ok = path && kxTestPng_write(path, seed.layout) && save("fuzz_png", seed.name, fileBytes(path)) && ok;
  }
  // The image class is set up before the first kxImage is constructed.
  kximageClassInit();
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, 4);
  kxImage_setWidth(image, 2);
  kxImage_setHeight(image, 1);
  // The pixel buffer is allocated with the same depth, width and height as the image, so that the
  // written block carries pixels.
  kxImageData_allocate(image->imageData, 4, 2, 1);
  ok = save("fuzz_png", "image-block", written(image, false)) && ok;
  kxOOP_release(image);
  return ok && saveDictionary("fuzz_png",
                              {"\x89PNG\r\n\x1A\n", "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "tEXt", "zTXt", "iCCP"});
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when any writer failed, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_seeds <folder>\n");
    return 2;
  }
  root = argv[1];
  mkdir(root.c_str(), 0755);
  bool ok = true;
  // write() is evaluated before ok, so every writer runs even after an earlier one has failed.
  for (bool (*write)() : {objectStreamSeeds, blobSeeds, jsonSeeds, gridSeeds, sectionSeeds, pngSeeds}) ok = write() && ok;
  if (!ok) std::fprintf(stderr, "write_seeds: some seeds could not be written under %s\n", argv[1]);
  return ok ? 0 : 1;
}
