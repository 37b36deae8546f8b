// Log functions: entries "kxog: <message>" to standard output and to the log file. They need
// nothing but the C library, so even the class registry can report through them. Safe to call
// from several threads; each entry is written whole.
#pragma once

#include "kxTypes.h"

// True when a log file is open afterwards (a file already open is kept); false when the path is
// null or cannot be opened for writing. Only a regular file is used, truncated: a symbolic link
// at the name is never followed and a FIFO never waited for; the first refusal is said once on
// standard error, and entries then go to standard output only.
bool kxLc_openLogFile(const char* path);

// Closes the log file when open; never fails.
void kxLc_closeLogFile();

// Sets the enabled flag and returns the previous one; never fails.
kxByte kxLc_onOff(kxByte enabled);

// The level from the environment variable kx_debug_level, 1 when unset; never fails.
int kxLc_getDebugLevel();

// Writes one formatted entry (message cut at 2047 bytes) when logging is enabled; a null format
// writes nothing. Nothing is handed to the caller.
void kxLc_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the text as one entry even while logging is disabled; a null text writes nothing. The
// result carries no meaning.
int kxLc_log_writeLog(const char* text);

// Writes one entry "context::message" (or the message alone without a context) when logging is
// enabled and kx_debug_ctx and kx_debug_level let it through; a null format writes nothing.
void kxLc_ctxLog(const char* context, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
