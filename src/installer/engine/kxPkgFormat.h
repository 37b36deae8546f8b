// kxPkgFormat: the description of an installer package, and the package's place in the
// installer's executable:
//
//   program image | one compressed blob per packaged file (resource files first) |
//   the description (one kxPkgFormat object stream) at offset D | D, 64-bit big-endian
//
// Everything read from a package is outside input: the reader checks the trailer, the
// description and every blob's position against the file, and every name and folder against
// the rules of kxPkgPath, before any of it is used.
#pragma once

#include "kxBaseClass.h"

struct kxDataStream;
struct kxImage;
class kxPkgBatch;
struct kxPkgFile;
struct kxPkgFileArray;
struct kxString;
struct kxStringArray;

// Size of the trailer behind the description.
inline constexpr kxInt64 kxPkgTrailer_Size = 8;

#define kxPkgFormat_METHODS(X, C) \
  X(C, OVERRIDE, create)          \
  X(C, OVERRIDE, read)            \
  X(C, OVERRIDE, write)           \
  /* Appends "major.minor.patch" to out (not cleared first); returns out (null for null). */ \
  X(C, NEW, kxString*, getFullVersion, kxString* out)

// The member objects in stream order, every one owned and never null after create. The flag
// spareFlag is stored just before the banner, createDesktopIcon just before the colour scheme.
#define kxPkgFormat_FIELDS(X, C)           \
  X(C, OWN, kxString, productName)         \
  X(C, OWN, kxString, versionMajor)        \
  X(C, OWN, kxString, versionMinor)        \
  X(C, OWN, kxString, versionPatch)        \
  X(C, OWN, kxString, publisher)           \
  X(C, OWN, kxString, url)                 \
  X(C, OWN, kxString, description)         \
  X(C, OWN, kxString, spareText)           \
  X(C, OWN, kxImage, banner)               \
  X(C, OWN, kxString, destination)         \
  X(C, OWN, kxString, subfolder)           \
  X(C, OWN, kxString, mainFileName)        \
  X(C, OWN, kxString, sourceBaseDir)       \
  X(C, OWN, kxString, desktopIconName)     \
  X(C, OWN, kxString, colorScheme)         \
  X(C, OWN, kxString, decorator)           \
  X(C, OWN, kxStringArray, iniValues)      \
  X(C, OWN, kxPkgFileArray, resourceFiles) \
  X(C, OWN, kxPkgFileArray, installFiles)
struct kxPkgFormat : kxBaseClass {
  KX_MEMBERS(kxPkgFormat, kxBaseClass)
  KX_FIELDS(kxPkgFormat)
  bool spareFlag;
  bool createDesktopIcon;
};
KX_CLASS(kxPkgFormat)

// Reads D from the last 8 bytes of the stream's device into *offset; false when the device is
// shorter than the trailer or D does not point between the start and the trailer.
bool kxPkgTrailer_read(kxDataStream* stream, kxInt64* offset);

// Reads the package of the stream's device (the installer's executable) into package: the
// trailer, the description at D, then the checks of kxPkgFormat_check. False at the first
// failure; the package's fields are then undefined and must not be used.
bool kxPkgFormat_readPackage(kxPkgFormat* package, kxDataStream* stream);

// True when every packaged file of the description read from offset D is usable: its blob lies
// between the start of the file and D, its name is a safe file name, and its folder is a safe
// relative folder or a directory token followed by one. Logs the first file refused.
bool kxPkgFormat_check(kxPkgFormat* package, kxInt64 descriptionOffset);

// Moves the stream to the start of the file's blob; false unless the blob's header lies inside
// [blobStart, blobEnd) and the byte count it announces fits there too.
bool kxPkgFormat_seekBlob(kxPkgFile* file, kxDataStream* stream);

// Creates the file at path exclusively (nothing may be there, not even a link) and decompresses
// the packaged file's blob into it; true only when the blob lies inside its recorded extent and
// every byte reached the disk. On false a created file stays for the caller to remove; errno is
// EMFILE or ENFILE when the file could not be opened for lack of descriptors.
bool kxPkgFormat_extractBlob(kxPkgFile* file, kxDataStream* setupStream, const char* path);

// Writes one packaged file into baseDir joined with destSubdir (destSubdir alone, an absolute
// folder, when baseDir is empty or null), decompressing its blob from setupStream. The file is
// written into a locked temporary beside its target (kxPkgTemp.h) and handed to batch, which puts
// it in place with its data on disk (kxPkgBatch.h), so a failure never leaves a partial file in
// place of a good one. The caller puts the batch in place first when it holds the same target, so
// that the overwrite rule sees the earlier file and the later one wins. The file ends with the
// mode writing the target in place would give it: a file it replaces keeps its permissions, owner
// and group (as far as this process may give them); a new one gets 0666 less the umask; an
// executable gains execute permission as far as the umask allows. True when handed to the batch,
// or skipped because overwrite is 0 and the file exists; false when an argument is null, the
// names are unsafe, a folder cannot be made, the blob is bad or the writes or the mode fail, with
// errno EMFILE or ENFILE when what failed was opening something for lack of descriptors (the
// file is then worth another try once descriptors are freed).
bool kxPkgFormat_writePkgFile(kxPkgFile* file, kxString* baseDir, kxDataStream* setupStream, kxPkgBatch* batch);
