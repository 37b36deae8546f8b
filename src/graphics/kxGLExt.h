// The framebuffer-object entry points of the EXT extension, looked up at run time: the painter
// paints into images and into its fixed-resolution surface through them. A context without the
// extension (or a lookup that does not find every entry point) has none, and those features
// then fail cleanly instead of calling through a null pointer.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// The platform's address lookup of a GL entry point by name; null when it has none.
using kxGLProcLookup = void (*(*)(const char* name))();

struct kxGLFramebufferFns {
  PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers;
  PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers;
  PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer;
  PFNGLFRAMEBUFFERTEXTURE2DEXTPROC framebufferTexture2D;
  PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus;
  PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers;
  PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers;
  PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer;
  PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage;
  PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer;
};

// Installs the lookup the window layer uses for its contexts (null restores the default, GLX's);
// the entry points are looked up again on next use.
void kxGLExt_setProcLookup(kxGLProcLookup lookup);
// The entry points, owned by the module, when a context is current, offers
// GL_EXT_framebuffer_object and the lookup found all of them; null otherwise.
const kxGLFramebufferFns* kxGLExt_framebuffer();
// True when the current context's extension string names the extension; false without a context.
bool kxGLExt_hasExtension(const char* name);
