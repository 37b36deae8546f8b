// Writes the fuzz targets' seed inputs and dictionaries, small valid inputs of every kind they
// read, made with the framework's own writers so that they follow its formats as they change:
//   write_seeds <folder>  ->  <folder>/<target>/<seed>...  and  <folder>/<target>.dict
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "kxCompressDecompress.h"
#include "kxFuzzFile.h"
#include "kxFuzzModules.h"
#include "kxImage.h"
#include "kxImageData.h"
#include "kxParser.h"
#include "kxPng.h"
#include "kxSettings.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxTestMemoryStream.h"
#include "kxTestPng.h"

namespace {

using Bytes = std::vector<kxUInt8>;

std::string root;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool save(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::string folder = root + "/" + target;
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
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out << (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? std::string(1, static_cast<char>(c)) : escaped);
    }
    out << "\"\n";
  }
  return static_cast<bool>(out);
}

Bytes written(kxBaseClass* object, bool sized) {
  kxTestMemoryStream out;
  bool ok = sized ? kxBaseClass_classWrite(object, out.stream) : kxBaseClass_write(object, out.stream);
  return ok ? out.data() : Bytes{};
}

// One record of every class the data modules register, as the class constructs itself, and one
// stream of a filled string array followed by a string; the class names make the dictionary.
bool objectStreamSeeds() {
  kxFuzz_startModules();
  std::vector<std::string> names;
  bool ok = true;
  for (kxClassItem* node = kxOOP_getClasseslist(); node; node = node->next) {
    const char* name = node->classRecord->name;
    names.push_back(name);
    kxBaseClass* object = kxOOP_newFromName(name);
    Bytes record = object ? written(object, true) : Bytes{};
    kxOOP_release(object);
    if (!record.empty()) ok = save("fuzz_object_stream", name, record) && ok;
  }
  kxStringArray* list = kxStringArray_ctor(nullptr, true);
  kxArray_pushBack(list, kxString_newString("first"));
  kxArray_pushBack(list, kxString_newString("second"));
  kxString* text = kxString_newString("text");
  Bytes both = written(list, true);
  Bytes second = written(text, true);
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
  for (int i = 0; i < 64; i++) input.push_back(static_cast<kxUInt8>(i * 37));
  Bytes twoBlobs = compressed(input, 0);
  Bytes tail = compressed(bytesOf("tail"), 16);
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

// Lines of every length around the reader's 4096-byte line buffer, header and rows alike.
bool gridSeeds() {
  std::string longLines = "name \"" + std::string(300, 'n') + "\" size\n";
  for (size_t length : {100, 4094, 4095, 4096, 4097, 6000}) {
    longLines += std::string(length - 2, 'c') + " 1\n";
  }
  return save("fuzz_grid", "table", bytesOf("name size \"full name\"\nbob 3 \"Bob\tB\"\r\nann -4.5 \"\"\n")) &&
         save("fuzz_grid", "long-lines", bytesOf(longLines)) && saveDictionary("fuzz_grid", {"\"", "\t", "\r\n"});
}

// A section file by hand with nested sections and a comment, and one written by the settings store
// with a value of each stored form.
bool sectionSeeds() {
  Bytes settingsFile;
  if (const char* path = kxFuzz_writeFile(nullptr, 0)) {
    kxSettings* settings = kxSettings_ctor(nullptr, true);
    kxByteArray* data = kxByteArray_ctor(nullptr, true);
    for (kxByte b : {0x00, 0xAB, 0xFF}) kxArray_pushBack(data, &b);
    kxString* text = kxString_newString("text");
    if (kxSettings_open(settings, 2, path) && kxSettings_writeInt(settings, "gui", "int", -7) &&
        kxSettings_writeFloat(settings, "gui", "float", 0.5) && kxSettings_writeUid(settings, "app", "uid", 42) &&
        kxSettings_writeString(settings, "app", "string", text) &&
        kxSettings_writeData(settings, "app", "data", data)) {
      settingsFile = fileBytes(path);
    }
    kxOOP_release(data);
    kxOOP_release(settings);
  }
  // Names, keys and values around the parser's name and value buffers.
  std::string longLines;
  for (size_t length : {kxParser_MaxName - 1, kxParser_MaxName, kxParser_MaxName + 1, kxParser_NameSize - 1,
                        kxParser_NameSize, kxParser_NameSize + 40}) {
    const std::string name(length, 's');
    longLines += "@" + name + "\n" + name + "=value\n" + name + "@\n";
  }
  for (size_t length :
       {100, kxParser_ValueSize - 2, kxParser_ValueSize - 1, kxParser_ValueSize, kxParser_ValueSize + 100}) {
    longLines += "@app\nkey=" + std::string(length, 'v') + "\napp@\n";
  }
  return !settingsFile.empty() && save("fuzz_section", "settings", settingsFile) &&
         save("fuzz_section", "long-lines", bytesOf(longLines)) &&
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
    const char* path = kxFuzz_writeFile(nullptr, 0);
    ok = path && kxTestPng_write(path, seed.layout) && save("fuzz_png", seed.name, fileBytes(path)) && ok;
  }
  kximageClassInit();
  kxImage* image = kxImage_ctor(nullptr, true);
  kxImage_setDepth(image, 4);
  kxImage_setWidth(image, 2);
  kxImage_setHeight(image, 1);
  kxImageData_allocate(image->imageData, 4, 2, 1);
  ok = save("fuzz_png", "image-block", written(image, false)) && ok;
  kxOOP_release(image);
  return ok && saveDictionary("fuzz_png",
                              {"\x89PNG\r\n\x1A\n", "IHDR", "IDAT", "IEND", "PLTE", "tRNS", "tEXt", "zTXt", "iCCP"});
}

// ---- TrueType fonts ----------------------------------------------------------------------------
// A few hundred bytes each, so that the fuzzer runs thousands of them a second: glyphs of straight
// and curved outlines and a composite one, character maps of formats 4 and 12, short and long glyph
// locations, and full names in Macintosh and Windows name records.

void put16(Bytes& out, kxUInt32 value) {
  out.push_back(static_cast<kxUInt8>(value >> 8));
  out.push_back(static_cast<kxUInt8>(value));
}

void put32(Bytes& out, kxUInt32 value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}

struct OutlinePoint {
  int x, y;
  bool onCurve;
};

// One closed contour through the points; coordinates as two-byte deltas.
Bytes simpleGlyph(std::initializer_list<OutlinePoint> points) {
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (const OutlinePoint& p : points) {
    xMin = std::min(xMin, p.x), yMin = std::min(yMin, p.y), xMax = std::max(xMax, p.x), yMax = std::max(yMax, p.y);
  }
  Bytes glyph;
  for (int v : {1, xMin, yMin, xMax, yMax, static_cast<int>(points.size()) - 1, 0})
    put16(glyph, static_cast<kxUInt32>(v));
  for (const OutlinePoint& p : points) glyph.push_back(p.onCurve ? 1 : 0);
  int x = 0, y = 0;
  for (const OutlinePoint& p : points) put16(glyph, static_cast<kxUInt32>(p.x - x)), x = p.x;
  for (const OutlinePoint& p : points) put16(glyph, static_cast<kxUInt32>(p.y - y)), y = p.y;
  if (glyph.size() % 2) glyph.push_back(0);
  return glyph;
}

struct Component {
  int glyph, dx, dy;
};

// The components placed at their offsets (word arguments, x and y values).
Bytes compositeGlyph(std::initializer_list<Component> components) {
  Bytes glyph;
  for (int v : {-1, 0, -200, 1000, 800}) put16(glyph, static_cast<kxUInt32>(v));
  size_t left = components.size();
  for (const Component& c : components) {
    put16(glyph, 0x0001 | 0x0002 | (--left > 0 ? 0x0020 : 0));
    for (int v : {c.glyph, c.dx, c.dy}) put16(glyph, static_cast<kxUInt32>(v));
  }
  return glyph;
}

// Characters 'A', 'g' and U+00E9 to glyphs 1, 2 and 3, in a Windows subtable of format 4 or 12.
Bytes characterMap(bool format12) {
  const kxUInt32 codes[] = {0x41, 0x67, 0xE9};
  Bytes table;
  for (kxUInt32 v : {0u, 1u, 3u, format12 ? 10u : 1u}) put16(table, v);
  put32(table, 12);
  if (format12) {
    for (kxUInt32 v : {12u, 0u}) put16(table, v);
    for (kxUInt32 v : {16u + 12u * 3u, 0u, 3u}) put32(table, v);
    for (kxUInt32 g = 1; g <= 3; ++g) {
      for (kxUInt32 v : {codes[g - 1], codes[g - 1], g}) put32(table, v);
    }
    return table;
  }
  const kxUInt32 segments = 4;
  for (kxUInt32 v : {4u, 16u + 8u * segments, 0u, 2 * segments, 8u, 2u, 0u}) put16(table, v);
  for (kxUInt32 code : codes) put16(table, code);
  put16(table, 0xFFFF);
  put16(table, 0);
  for (kxUInt32 code : codes) put16(table, code);
  put16(table, 0xFFFF);
  for (kxUInt32 g = 1; g <= 3; ++g) put16(table, (g - codes[g - 1]) & 0xFFFF);
  put16(table, 1);
  for (kxUInt32 i = 0; i < segments; ++i) put16(table, 0);
  return table;
}

// The full name (name id 4) as Macintosh Roman and as Windows UTF-16.
Bytes nameTable(const std::string& fullName) {
  Bytes table;
  const kxUInt32 length = static_cast<kxUInt32>(fullName.size());
  for (kxUInt32 v : {0u, 2u, 6u + 12u * 2u}) put16(table, v);
  for (kxUInt32 v : {1u, 0u, 0u, 4u, length, 0u}) put16(table, v);
  for (kxUInt32 v : {3u, 1u, 0x409u, 4u, 2 * length, length}) put16(table, v);
  table.insert(table.end(), fullName.begin(), fullName.end());
  for (unsigned char c : fullName) put16(table, c);
  return table;
}

Bytes trueTypeFont(const std::string& fullName, const std::vector<Bytes>& glyphs, bool longLocations, bool format12,
                   bool bold) {
  const auto count = static_cast<kxUInt32>(glyphs.size());
  Bytes glyf, loca, hmtx;
  for (const Bytes& glyph : glyphs) {
    longLocations ? put32(loca, static_cast<kxUInt32>(glyf.size()))
                  : put16(loca, static_cast<kxUInt32>(glyf.size() / 2));
    glyf.insert(glyf.end(), glyph.begin(), glyph.end());
    put16(hmtx, 600);
    put16(hmtx, 0);
  }
  longLocations ? put32(loca, static_cast<kxUInt32>(glyf.size())) : put16(loca, static_cast<kxUInt32>(glyf.size() / 2));
  Bytes head, hhea, maxp;
  for (kxUInt32 v : {0x00010000u, 0x00010000u, 0u, 0x5F0F3CF5u}) put32(head, v);
  for (kxUInt32 v : {0x000Bu, 1000u}) put16(head, v);
  for (int i = 0; i < 4; ++i) put32(head, 0);
  for (int v : {0, -200, 1000, 800, bold ? 1 : 0, 8, 2, longLocations ? 1 : 0, 0})
    put16(head, static_cast<kxUInt32>(v));
  put32(hhea, 0x00010000);
  for (int v : {800, -200, 0, 1000, 0, 0, 1000, 1, 0, 0, 0, 0, 0, 0, 0}) put16(hhea, static_cast<kxUInt32>(v));
  put16(hhea, count);
  put32(maxp, 0x00005000);
  put16(maxp, count);
  const std::pair<const char*, Bytes> tables[] = {{"cmap", characterMap(format12)},
                                                  {"glyf", glyf},
                                                  {"head", head},
                                                  {"hhea", hhea},
                                                  {"hmtx", hmtx},
                                                  {"loca", loca},
                                                  {"maxp", maxp},
                                                  {"name", nameTable(fullName)}};
  const kxUInt32 tableCount = std::size(tables);
  Bytes font;
  put32(font, 0x00010000);
  for (kxUInt32 v : {tableCount, 128u, 3u, 16 * tableCount - 128}) put16(font, v);
  kxUInt32 offset = 12 + 16 * tableCount;
  Bytes bodies;
  for (const auto& [tag, bytes] : tables) {
    font.insert(font.end(), tag, tag + 4);
    put32(font, 0);
    put32(font, offset + static_cast<kxUInt32>(bodies.size()));
    put32(font, static_cast<kxUInt32>(bytes.size()));
    bodies.insert(bodies.end(), bytes.begin(), bytes.end());
    while (bodies.size() % 4) bodies.push_back(0);
  }
  font.insert(font.end(), bodies.begin(), bodies.end());
  return font;
}

bool trueTypeSeeds() {
  const std::vector<Bytes> glyphs = {
      {},
      simpleGlyph({{0, 0, true}, {0, 700, true}, {500, 700, true}, {500, 0, true}}),
      simpleGlyph({{50, -200, true}, {250, 300, false}, {450, -200, true}, {250, 100, false}}),
      compositeGlyph({{1, 0, 0}, {2, 100, 750}}),
  };
  std::vector<Bytes> nested = glyphs;
  nested.push_back(compositeGlyph({{3, 0, 0}, {1, 550, 0}}));
  return save("fuzz_ttf", "short-locations", trueTypeFont("Seed Sans", glyphs, false, false, false)) &&
         save("fuzz_ttf", "long-locations-map12", trueTypeFont("Seed Sans Bold", glyphs, true, true, true)) &&
         save("fuzz_ttf", "nested-composite", trueTypeFont("Seed Serif Italic", nested, false, false, false)) &&
         saveDictionary("fuzz_ttf", {"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "name", "OS/2", "post"});
}

// The smallest image font the build renders.
bool kffSeeds() {
  Bytes font = fileBytes(std::string(KX_KFF_DIR) + "/kestrix-14-n-x1.kff");
  return !font.empty() && save("fuzz_kff", "kestrix-14-n-x1.kff", font);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_seeds <folder>\n");
    return 2;
  }
  root = argv[1];
  mkdir(root.c_str(), 0755);
  bool ok = true;
  for (bool (*write)() :
       {objectStreamSeeds, blobSeeds, jsonSeeds, gridSeeds, sectionSeeds, pngSeeds, trueTypeSeeds, kffSeeds})
    ok = write() && ok;
  if (!ok) std::fprintf(stderr, "write_seeds: some seeds could not be written under %s\n", argv[1]);
  return ok ? 0 : 1;
}
