// The password database as the whole-program tests want it, put before the system's by LD_PRELOAD
// in the programs they start: every user's entry names the folder in KX_TEST_PASSWD_HOME as its
// home, and where that variable is unset or empty no user has an entry.
#include <pwd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

char userName[] = "kxtest";
char noPassword[] = "x";
char shell[] = "/bin/sh";

// Fills entry for uid, its home copied into buffer; the lookup's error number.
int fill(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result) {
  *result = nullptr;
  const char* home = std::getenv("KX_TEST_PASSWD_HOME");
  if (!home || !*home) return 0;
  const size_t length = std::strlen(home) + 1;
  if (length > size) return ERANGE;
  std::memcpy(buffer, home, length);
  *entry = passwd{userName, noPassword, uid, uid, userName, buffer, shell};
  *result = entry;
  return 0;
}

}  // namespace

extern "C" int getpwuid_r(uid_t uid, passwd* entry, char* buffer, size_t size, passwd** result) {
  return fill(uid, entry, buffer, size, result);
}

extern "C" passwd* getpwuid(uid_t uid) {
  static passwd entry;
  static char home[4096];
  passwd* result = nullptr;
  errno = fill(uid, &entry, home, sizeof home, &result);
  return result;
}
