// The package writer, a development tool: copies the installer and appends one compressed blob
// per packaged file (resource files first), the package description and the 8-byte trailer.
//
// Manifest, one "key = value" per line ("#" starts a comment line):
//   product, publisher, url, description, destination, subfolder, main, icon, scheme,
//   decorator, banner (a PNG file): texts of the description
//   version = major.minor.patch        desktop-icon = 0 or 1
//   ini = section|key|type|value|overwrite      (repeatable)
//   resource = source | folder | name            (repeatable)
//   file = source | folder | name | locale | overwrite (0/1) | kind (1: executable)  (repeatable)
//   block = compression block size in bytes
// Relative source paths are taken from the manifest's folder.
#pragma once

#include <string>
#include <vector>

struct kxPkgWriterFile {
  std::string source;
  std::string folder;
  std::string name;
  std::string locale;
  bool overwrite = true;
  int kind = 0;
};

struct kxPkgWriterManifest {
  std::string product;
  std::string major;
  std::string minor;
  std::string patch;
  std::string publisher;
  std::string url;
  std::string description;
  std::string destination = "UserAppDir";
  std::string subfolder;
  std::string mainFileName;
  std::string desktopIconName;
  bool createDesktopIcon = true;
  std::string colorScheme = "Default";
  std::string decorator = "Default";
  std::string banner;
  std::vector<std::string> iniValues;
  std::vector<kxPkgWriterFile> resourceFiles;
  std::vector<kxPkgWriterFile> installFiles;
  // Large blocks compress better and cost one allocation each; the reader takes any size.
  int blockSize = 1 << 20;
};

// Reads a manifest; false with *error set on an unknown key or a malformed line.
bool kxPkgWriter_readManifest(const std::string& path, kxPkgWriterManifest* manifest, std::string* error);

// Writes installer + packaged files + description + trailer to output (replaced); false with
// *error set when a file cannot be read or the output cannot be written.
bool kxPkgWriter_write(const std::string& installer, const kxPkgWriterManifest& manifest, const std::string& output,
                       std::string* error);
