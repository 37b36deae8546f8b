/*
 * Turns a manifest of key = value lines into a kxPkgWriterManifest, then writes a package from it.
 * The package holds the installer's bytes, then one compressed blob per resource file and per
 * install file, then the kxPkgFormat description object, and last the stream position where that
 * description starts, as an int64. kxPkgWriter_readManifest fills the manifest line by line
 * through applyLine, and kxPkgWriter_write consumes it. kxPkgWriterOutput holds the objects of one
 * write and releases them on every return.
 */
#include "kxPkgWriter.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "kxBaseIO.h"
#include "kxCompressDecompress.h"
#include "kxDataStream.h"
#include "kxFile.h"
#include "kxImage.h"
#include "kxPkgFileArray.h"
#include "kxPkgFormat.h"
#include "kxString.h"
#include "kxStringArray.h"

namespace {

// Strips spaces, tabs and carriage returns at both ends, so CRLF lines read like LF ones; a text
// made only of those characters becomes empty instead of reaching substr with npos.
std::string trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Splits on '|' and trims each field. A trailing '|' adds no empty field, because getline yields
// nothing after the last delimiter: "a | b |" gives two fields, so such a resource line fails the
// count check in parseFile.
std::vector<std::string> fieldsOf(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  for (std::string field; std::getline(in, field, '|');) fields.push_back(trim(field));
  return fields;
}

// Resource lines need exactly three fields and file lines six. A source starting with '/' is kept
// as is; any other is joined to base, the manifest's folder with its trailing slash. overwrite is
// false only for the exact text "0", and kind goes through atoi, so a non-numeric kind becomes 0.
bool parseFile(const std::string& value, const std::string& base, bool install, kxPkgWriterFile* file) {
  const std::vector<std::string> f = fieldsOf(value);
  if (f.size() != (install ? 6u : 3u)) return false;
  file->source = !f[0].empty() && f[0][0] == '/' ? f[0] : base + f[0];
  file->folder = f[1];
  file->name = f[2];
  if (install) {
    file->locale = f[3];
    file->overwrite = f[4] != "0";
    file->kind = std::atoi(f[5].c_str());
  }
  return true;
}

bool setVersion(const std::string& value, kxPkgWriterManifest* m) {
  std::stringstream in(value);
  return std::getline(in, m->major, '.') && std::getline(in, m->minor, '.') && std::getline(in, m->patch);
}

bool applyLine(const std::string& key, const std::string& value, const std::string& base, kxPkgWriterManifest* m) {
  // texts and names are parallel arrays: entry i of one belongs to entry i of the other, so a new
  // key must go into both at the same position.
  std::string* texts[] = {&m->product, &m->publisher, &m->url, &m->description, &m->destination, &m->subfolder,
                          &m->mainFileName, &m->desktopIconName, &m->colorScheme, &m->decorator};
  const char* names[] = {"product", "publisher", "url", "description", "destination", "subfolder",
                         "main", "icon", "scheme", "decorator"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (key != names[i]) continue;
    *texts[i] = value;
    return true;
  }
  kxPkgWriterFile file;
  if (key == "version") return setVersion(value, m);
  // A banner path resolves against base like a source path. A resource or file line whose fields
  // do not parse falls to the final else and is reported like an unknown key; block goes through
  // atoi, so a non-numeric size becomes 0.
  if (key == "banner") m->banner = !value.empty() && value[0] == '/' ? value : base + value;
  else if (key == "desktop-icon") m->createDesktopIcon = value != "0";
  else if (key == "ini") m->iniValues.push_back(value);
  else if (key == "block") m->blockSize = std::atoi(value.c_str());
  else if (key == "resource" && parseFile(value, base, false, &file)) m->resourceFiles.push_back(file);
  else if (key == "file" && parseFile(value, base, true, &file)) m->installFiles.push_back(file);
  else return false;
  return true;
}

// The writer's framework objects, released on every path.
struct kxPkgWriterOutput {
  // Each object is created with the struct and may be null; kxPkgWriter_write checks all three
  // before use. Copying is deleted so each object is released by one destructor only.
  kxPkgFormat* package = kxPkgFormat_ctor(nullptr, true);
  kxFile* file = kxFile_ctor(nullptr, true);
  kxDataStream* stream = kxDataStream_ctor(nullptr, true);
  kxPkgWriterOutput() = default;
  kxPkgWriterOutput(const kxPkgWriterOutput&) = delete;
  kxPkgWriterOutput& operator=(const kxPkgWriterOutput&) = delete;
  // Releases in the reverse order of creation.
  ~kxPkgWriterOutput() {
    kxOOP_release(stream);
    kxOOP_release(file);
    kxOOP_release(package);
  }
};

// Copies in 1 MiB chunks. The last short read sets eof and fail, but its gcount bytes are still
// written. The result is in.eof(): a file that cannot be opened leaves the loop at once without
// eof and returns false, and so does any read that stops before the end.
bool copyInstaller(const std::string& installer, kxBaseIO* device) {
  std::ifstream in(installer, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const kxInt64 got = in.gcount();
    if (got > 0 && kxBaseIO_writeBytes(device, buffer.data(), got) != got) return false;
  }
  return in.eof();
}

// Compresses one file as a blob at the end of the output and records it in files.
bool appendBlob(const kxPkgWriterFile& entry, int blockSize, kxDataStream* out, kxPkgFileArray* files) {
  kxFile* source = kxFile_ctor(nullptr, true);
  kxDataStream* input = kxDataStream_ctor(nullptr, true);
  kxPkgFile* file = kxPkgFile_ctor(nullptr, true);
  // Nothing is recorded unless all three objects exist and the source opens; written then carries
  // the compression result.
  bool written = source && input && file && kxFile_openFile(source, entry.source.c_str(), "rb");
  if (written) {
    kxBaseStream_setIO(input, source);
    // blobStart and blobEnd bracket the compressed bytes as positions of out, taken just before
    // and just after compression.
    file->blobStart = kxBaseStream_getPos(out);
    written = kxCompressDecompress_compressDataStream(input, out, blockSize);
    file->blobEnd = kxBaseStream_getPos(out);
    kxString_set(file->sourcePath, entry.source.c_str());
    kxString_set(file->destSubdir, entry.folder.c_str());
    kxString_set(file->fileName, entry.name.c_str());
    kxString_set(file->localeFilter, entry.locale.c_str());
    file->overwrite = entry.overwrite;
    file->kind = entry.kind;
    // The entry is appended even when compression failed; the caller then stops the write.
    kxArray_pushBack(files, file);
  }
  kxOOP_release(file);
  kxOOP_release(input);
  kxOOP_release(source);
  return written;
}

// False when the banner cannot be read as an image.
bool describe(const kxPkgWriterManifest& m, kxPkgFormat* p) {
  // Pairs each description text with its manifest field; every listed text is set, empty ones
  // included.
  const std::pair<kxString*, const std::string*> texts[] = {
      {p->productName, &m.product},       {p->versionMajor, &m.major},       {p->versionMinor, &m.minor},
      {p->versionPatch, &m.patch},        {p->publisher, &m.publisher},      {p->url, &m.url},
      {p->description, &m.description},   {p->destination, &m.destination},  {p->subfolder, &m.subfolder},
      {p->mainFileName, &m.mainFileName}, {p->desktopIconName, &m.desktopIconName},
      {p->colorScheme, &m.colorScheme},   {p->decorator, &m.decorator},
  };
  for (const auto& [text, value] : texts) kxString_set(text, value->c_str());
  p->createDesktopIcon = m.createDesktopIcon;
  for (const std::string& value : m.iniValues) {
    kxString* text = kxString_ctor(nullptr, true);
    kxString_set(text, value.c_str());
    kxArray_pushBack(p->iniValues, text);
    kxOOP_release(text);
  }
  // An empty banner path means no banner and is not an error.
  return m.banner.empty() || kxImage_load(p->banner, m.banner.c_str());
}

}  // namespace

bool kxPkgWriter_readManifest(const std::string& path, kxPkgWriterManifest* manifest, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read manifest: " + path;
    return false;
  }
  // base keeps the trailing slash, or is empty for a bare file name, so relative sources stay
  // relative to the working folder.
  const std::size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // number counts every line, blank and comment lines included, so the error cites the line as it
  // stands in the file.
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Only the first '=' splits, so a value may itself contain '='.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos ||
        !applyLine(trim(line.substr(0, equals)), trim(line.substr(equals + 1)), base, manifest)) {
      *error = path + ":" + std::to_string(number) + ": cannot read: " + line;
      // Reading stops at the first bad line; fields set by earlier lines stay in the manifest.
      return false;
    }
  }
  return true;
}

bool kxPkgWriter_write(const std::string& installer, const kxPkgWriterManifest& manifest, const std::string& output,
                       std::string* error) {
  kxPkgWriterOutput out;
  // Mode wb+ creates the output or truncates an existing one.
  if (!out.package || !out.file || !out.stream || !kxFile_openFile(out.file, output.c_str(), "wb+")) {
    *error = "cannot create: " + output;
    return false;
  }
  kxBaseStream_setIO(out.stream, out.file);
  // The installer bytes are written straight to the file device, ahead of every blob.
  if (!copyInstaller(installer, out.file)) {
    *error = "cannot copy the installer: " + installer;
    return false;
  }
  // The description is filled before any blob is written, so a banner that fails to load stops the
  // write before compression starts.
  if (!describe(manifest, out.package)) {
    *error = "cannot read the banner: " + manifest.banner;
    return false;
  }
  // Resource files are packed before install files, each group in manifest order, into the
  // matching array of the description object.
  const std::pair<const std::vector<kxPkgWriterFile>*, kxPkgFileArray*> groups[] = {
      {&manifest.resourceFiles, out.package->resourceFiles}, {&manifest.installFiles, out.package->installFiles}};
  for (const auto& [entries, files] : groups) {
    for (const kxPkgWriterFile& entry : *entries) {
      if (!appendBlob(entry, manifest.blockSize, out.stream, files)) {
        *error = "cannot pack: " + entry.source;
        return false;
      }
    }
  }
  // The description's start position follows it as the final int64, so it can be found from the
  // end of the file.
  const kxInt64 descriptionAt = kxBaseStream_getPos(out.stream);
  if (!kxBaseClass_writeObject(out.package, out.stream) || !kxDataStream_writeInt64(out.stream, descriptionAt)) {
    *error = "cannot write the description to: " + output;
    return false;
  }
  kxBaseIO_flush(out.file);
  // Makes the package executable for owner, group and others; the result of chmod is not checked.
  chmod(output.c_str(), 0755);
  return true;
}
