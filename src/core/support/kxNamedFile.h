// Opening a file by its name where a user or a neighbour may have put something else under that
// name: a symbolic link that would send a write elsewhere, a FIFO that would hold the open for
// ever, a folder or a device. An open never blocks, a file is never created or truncated through
// a link, and a truncation happens only once the descriptor is known to be of a kind the caller
// accepts.
#pragma once

#include <sys/types.h>

// The kinds of file an open accepts.
enum class kxNamedFileKinds { Regular, RegularOrDevice };

// Opens path with open(2)'s flags and mode, close-on-exec; the descriptor (blocking, as open(2)
// leaves it), or -1 with errno. With O_CREAT, O_TRUNC or O_APPEND a symbolic link at the name
// fails the open (ELOOP) rather than being followed. Anything but the kinds accepted is closed
// again, untouched, with errno EISDIR for a folder and EINVAL for the rest.
int kxNamedFile_open(const char* path, int flags, mode_t mode, kxNamedFileKinds kinds);

// What stands at path, in words for a message ("a symbolic link", "a FIFO", "a folder", ...);
// null when it is a regular file or nothing is there.
const char* kxNamedFile_oddKind(const char* path);
