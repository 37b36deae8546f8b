#include "kxGLExt.h"

#include <GL/glx.h>

#include <cstring>

namespace {

void (*defaultLookup(const char* name))() {
  return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

struct Resolved {
  kxGLProcLookup lookup = &defaultLookup;
  bool looked = false;
  bool complete = false;
  kxGLFramebufferFns fns{};
};
Resolved resolved;

template <class F>
bool find(F* entry, const char* name) {
  *entry = reinterpret_cast<F>(resolved.lookup(name));
  return *entry != nullptr;
}

void lookUp() {
  kxGLFramebufferFns& f = resolved.fns;
  resolved.complete = find(&f.genFramebuffers, "glGenFramebuffersEXT") &&
                      find(&f.deleteFramebuffers, "glDeleteFramebuffersEXT") &&
                      find(&f.bindFramebuffer, "glBindFramebufferEXT") &&
                      find(&f.framebufferTexture2D, "glFramebufferTexture2DEXT") &&
                      find(&f.checkFramebufferStatus, "glCheckFramebufferStatusEXT") &&
                      find(&f.genRenderbuffers, "glGenRenderbuffersEXT") &&
                      find(&f.deleteRenderbuffers, "glDeleteRenderbuffersEXT") &&
                      find(&f.bindRenderbuffer, "glBindRenderbufferEXT") &&
                      find(&f.renderbufferStorage, "glRenderbufferStorageEXT") &&
                      find(&f.framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
  resolved.looked = true;
}

}  // namespace

void kxGLExt_setProcLookup(kxGLProcLookup lookup) {
  resolved.lookup = lookup ? lookup : &defaultLookup;
  resolved.looked = false;
}

bool kxGLExt_hasExtension(const char* name) {
  const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!all || !name || !*name) return false;
  size_t length = std::strlen(name);
  // A name counts only as a whole word of the space-separated list.
  for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
    bool starts = at == all || at[-1] == ' ';
    bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

const kxGLFramebufferFns* kxGLExt_framebuffer() {
  if (!kxGLExt_hasExtension("GL_EXT_framebuffer_object")) return nullptr;
  if (!resolved.looked) lookUp();
  return resolved.complete ? &resolved.fns : nullptr;
}
