/*
 * Resolves GL entry points by name at run time, through a replaceable lookup that defaults to GLX.
 * Each group of entry points is looked up once, on first request, and remembered as complete or
 * not. The public getters first check the current context for the extension or version, then
 * return the group's table or null. Changing the lookup clears the remembered results, so the next
 * request looks again. All of this state sits in one module-level record shared by the functions
 * below.
 */
#include "kxGLExt.h"

#include <GL/glx.h>

#include <cstdio>
#include <cstring>

namespace {

// The default lookup, in place until kxGLExt_setProcLookup installs another.
void (*defaultLookup(const char* name))() { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); }

// One group of entry points: looked up together on first use, usable only when all were found.
template <class Fns>
struct Group {
  bool looked = false;
  bool complete = false;
  Fns fns{};
};

struct Resolved {
  kxGLProcLookup lookup = &defaultLookup;
  Group<kxGLFramebufferFns> framebuffer;
  Group<kxGLBufferFns> buffers;
};
// Shared by every function here; resolve fills its groups lazily.
Resolved resolved;

template <class F>
bool find(F* entry, const char* name) {
  *entry = reinterpret_cast<F>(resolved.lookup(name));
  return *entry != nullptr;
}

bool findFramebuffer(kxGLFramebufferFns& f) {
  // The && chain stops at the first name not found, so a partly found group reports incomplete.
  return find(&f.genFramebuffers, "glGenFramebuffersEXT") && find(&f.deleteFramebuffers, "glDeleteFramebuffersEXT") &&
         find(&f.bindFramebuffer, "glBindFramebufferEXT") &&
         find(&f.framebufferTexture2D, "glFramebufferTexture2DEXT") &&
         find(&f.checkFramebufferStatus, "glCheckFramebufferStatusEXT") &&
         find(&f.genRenderbuffers, "glGenRenderbuffersEXT") &&
         find(&f.deleteRenderbuffers, "glDeleteRenderbuffersEXT") &&
         find(&f.bindRenderbuffer, "glBindRenderbufferEXT") &&
         find(&f.renderbufferStorage, "glRenderbufferStorageEXT") &&
         find(&f.framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
}

// Each entry point's core name (GL 1.5 on), then the extension's (before it).
bool findBuffers(kxGLBufferFns& f, bool core) {
  static constexpr const char* kNames[5][2] = {{"glGenBuffers", "glGenBuffersARB"},
                                               {"glDeleteBuffers", "glDeleteBuffersARB"},
                                               {"glBindBuffer", "glBindBufferARB"},
                                               {"glBufferData", "glBufferDataARB"},
                                               {"glBufferSubData", "glBufferSubDataARB"}};
  // Column 0 holds the core names, column 1 the ARB names; with a version 1.4 context, for
  // example, core is false and glGenBuffersARB is looked up.
  int form = core ? 0 : 1;
  return find(&f.genBuffers, kNames[0][form]) && find(&f.deleteBuffers, kNames[1][form]) &&
         find(&f.bindBuffer, kNames[2][form]) && find(&f.bufferData, kNames[3][form]) &&
         find(&f.bufferSubData, kNames[4][form]);
}

template <class Fns, class Finder>
const Fns* resolve(Group<Fns>& group, Finder&& finder) {
  // Lookup runs once; a failure is remembered too, so later calls return null without asking again
  // until setProcLookup clears looked.
  if (!group.looked) {
    group.complete = finder(group.fns);
    group.looked = true;
  }
  return group.complete ? &group.fns : nullptr;
}

// True when the current context's version is at least major.minor; false without a context.
bool versionAtLeast(int major, int minor) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int haveMajor = 0, haveMinor = 0;
  // A missing or unparsable version string counts as too old; "2.1.0" parses as 2 and 1, which
  // meets 1.5.
  if (!version || std::sscanf(version, "%d.%d", &haveMajor, &haveMinor) != 2) return false;
  return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

}  // namespace

void kxGLExt_setProcLookup(kxGLProcLookup lookup) {
  // Only the looked flags are cleared; resolve rewrites fns and complete before either is used
  // again.
  resolved.lookup = lookup ? lookup : &defaultLookup;
  resolved.framebuffer.looked = false;
  resolved.buffers.looked = false;
}

bool kxGLExt_hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all || !name || !*name) return false;
  size_t length = std::strlen(name);
  // A name counts only as a whole word of the space-separated list.
  for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
    // Searching for GL_EXT_foo in "GL_EXT_foobar GL_EXT_foo" fails ends on the first hit (next
    // char 'b') and passes on the second.
    bool starts = at == all || at[-1] == ' ';
    bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

const kxGLFramebufferFns* kxGLExt_framebuffer() {
  // The extension is checked on every call, so without a current context the answer is null even
  // after a successful lookup.
  if (!kxGLExt_hasExtension("GL_EXT_framebuffer_object")) return nullptr;
  return resolve(resolved.framebuffer, &findFramebuffer);
}

const kxGLBufferFns* kxGLExt_buffers() {
  // core picks the names only on the first resolve; the names chosen then stay in use until the
  // lookup changes.
  bool core = versionAtLeast(1, 5);
  if (!core && !kxGLExt_hasExtension("GL_ARB_vertex_buffer_object")) return nullptr;
  return resolve(resolved.buffers, [core](kxGLBufferFns& f) { return findBuffers(f, core); });
}
