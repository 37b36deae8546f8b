/*
 * Gives every IO device its defaults: open, seeks and byte transfers fail or return 0. The line
 * and string operations are built once on readChar, writeChar and isAtEnd, which reach a device's
 * own readBytes and writeBytes. Whether a device is open is kept only in openMode, where "np"
 * means closed.
 */
#include "kxBaseIO.h"

#include <cstring>

KX_DEFINE_CLASS(kxBaseIO)

namespace {

// This is the sentinel that kxBaseIO_hasOpenMode looks for; sizeof counts the terminator, so
// markClosed copies three bytes.
constexpr char kxBaseIO_Closed[] = "np";

void markClosed(kxBaseIO* self) { std::memcpy(self->openMode, kxBaseIO_Closed, sizeof kxBaseIO_Closed); }

// Reads characters until the end, a failed read, a newline when stopAtNewline, or size - 1
// characters. The buffer is written only from the first character that actually came.
kxInt64 readChars(kxBaseIO* self, char* buffer, kxInt64 size, bool stopAtNewline) {
  // Below 2 there is no room for a character and its terminator, so the buffer stays untouched.
  if (!buffer || size < 2) return 0;
  const kxInt64 limit = size - 1;
  kxInt64 n = 0;
  while (n < limit && !kxBaseIO_isAtEnd(self)) {
    char c = 0;
    if (!kxBaseIO_readChar(self, &c)) break;
    buffer[n++] = c;
    if (stopAtNewline && c == '\n') break;
  }
  // n stays at most size - 1; for example, size 4 reads up to 3 characters and puts the zero at
  // index 3.
  if (n > 0 && buffer[n - 1] != '\0') buffer[n] = '\0';
  return n;
}

// Writes each character through writeChar; the number of characters written.
kxInt64 writeChars(kxBaseIO* self, const char* text) {
  kxInt64 written = 0;
  for (const char* c = text; *c; ++c) {
    // A character that is not written is not counted, so the result can fall short of the text's
    // length.
    if (kxBaseIO_writeChar(self, *c)) ++written;
  }
  return written;
}

}  // namespace

bool kxBaseIO::create(kxBaseIO* self) {
  if (!kxSuper<kxBaseIO>()->create(self)) return false;
  markClosed(self);
  return true;
}

void kxBaseIO::destroy(kxBaseIO* self) {
  kxBaseIO_close(self);
  kxSuper<kxBaseIO>()->destroy(self);
}

bool kxBaseIO::open(kxBaseIO*, const char*) { return false; }

void kxBaseIO::close(kxBaseIO* self) { markClosed(self); }

bool kxBaseIO::goToBegin(kxBaseIO*) { return false; }

bool kxBaseIO::goToEnd(kxBaseIO*) { return false; }

bool kxBaseIO::goTo(kxBaseIO*, kxInt64) { return false; }

bool kxBaseIO::goToAbs(kxBaseIO*, kxInt64) { return false; }

kxInt64 kxBaseIO::getPos(kxBaseIO*) { return 0; }

void kxBaseIO::flush(kxBaseIO*) {}

bool kxBaseIO::isAtEnd(kxBaseIO*) { return true; }

void kxBaseIO::setOpenMode(kxBaseIO* self, const char* mode) {
  if (!mode) return;
  // strnlen stops at 8, and a length of 8 means no terminator fits, so the mode is kept; copying
  // length + 1 brings the zero along.
  const size_t length = strnlen(mode, kxBaseIO_ModeSize);
  if (length >= kxBaseIO_ModeSize) return;
  std::memcpy(self->openMode, mode, length + 1);
}

const char* kxBaseIO::getOpenMode(kxBaseIO* self) { return self->openMode; }

bool kxBaseIO::readChar(kxBaseIO* self, char* destination) {
  return destination && kxBaseIO_readBytes(self, destination, 1) == 1;
}

bool kxBaseIO::writeChar(kxBaseIO* self, char byte) { return kxBaseIO_writeBytes(self, &byte, 1) == 1; }

kxInt64 kxBaseIO::readBytes(kxBaseIO*, void*, kxInt64) { return 0; }

kxInt64 kxBaseIO::writeBytes(kxBaseIO*, const void*, kxInt64) { return 0; }

kxInt64 kxBaseIO::readLine(kxBaseIO* self, char* buffer, kxInt64 size) { return readChars(self, buffer, size, true); }

kxInt64 kxBaseIO::writeLine(kxBaseIO* self, const char* text) {
  if (!text || text[0] == '\0') return 0;
  kxInt64 written = writeChars(self, text);
  // The text is non-empty here, so strlen - 1 indexes its last character; the newline is counted
  // only if it was written.
  if (text[std::strlen(text) - 1] != '\n' && kxBaseIO_writeChar(self, '\n')) ++written;
  return written;
}

kxInt64 kxBaseIO::readString(kxBaseIO* self, char* buffer, kxInt64 size) { return readChars(self, buffer, size, false); }

kxInt64 kxBaseIO::writeString(kxBaseIO* self, const char* text) { return text ? writeChars(self, text) : 0; }

// Asked before every transfer, so the mode is compared without a call.
bool kxBaseIO::isOpen(kxBaseIO* self) { return kxBaseIO_hasOpenMode(self); }
