/*
 * Formats messages from a translated format only when the translation has the same conversions as
 * the key, so the arguments given for the key always fit it. Also builds the ": reason" suffix for
 * running out of descriptors, empty for any other error.
 */
#include "kxPkgText.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "kxi18n.h"

std::string kxPkgText_conversions(const char* format) {
  std::string conversions;
  for (const char* p = format ? std::strchr(format, '%') : nullptr; p; p = std::strchr(p, '%')) {
    const std::size_t n = std::strcspn(p + 1, "diouxXeEfFgGaAcspn%");
    // A "%" with no conversion letter adds "%!", so it never matches a well-formed format.
    if (p[1 + n] == '\0') return conversions + "%!";
    // "%%" is dropped; "Expect %d found %d" gives "%d%d", and "%5.2f" is kept whole.
    if (p[1 + n] != '%' || n != 0) conversions.append(p, n + 2);
    p += n + 2;
  }
  return conversions;
}

const char* kxPkgText_translateFormat(const char* key) {
  const char* translation = kxi18n_translate(key);
  // A null result or the key itself means there is no translation.
  if (!translation || translation == key) return key;
  return kxPkgText_conversions(translation) == kxPkgText_conversions(key) ? translation : key;
}

std::string kxPkgText_format(const char* key, ...) {
  const char* format = kxPkgText_translateFormat(key);
  va_list args;
  va_start(args, key);
  va_list again;
  va_copy(again, args);
  // One pass measures and a second writes; va_copy is needed because the first pass uses up args.
  // A negative length gives an empty text.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

bool kxPkgText_outOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

std::string kxPkgText_descriptorsReason(int error) {
  return kxPkgText_outOfDescriptors(error) ? std::string(": ") + std::strerror(error) : std::string();
}

std::string kxPkgText_lackingDescriptor(const std::string& what, int error) {
  // Empty for any other error, so callers can append the result unconditionally.
  return kxPkgText_outOfDescriptors(error) ? ": " + what + kxPkgText_descriptorsReason(error) : std::string();
}
