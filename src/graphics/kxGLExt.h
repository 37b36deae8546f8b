// GL entry points looked up at run time: the framebuffer objects of the EXT extension, through
// which the painter paints into images and into its fixed-resolution surface, and the buffer
// objects (GL 1.5, or the ARB extension before it) from which the 3D renderer draws meshes. A
// context without them (or a lookup that does not find every entry point) has none, and those
// features then fail cleanly instead of calling through a null pointer.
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

struct kxGLBufferFns {
  PFNGLGENBUFFERSPROC genBuffers;
  PFNGLDELETEBUFFERSPROC deleteBuffers;
  PFNGLBINDBUFFERPROC bindBuffer;
  PFNGLBUFFERDATAPROC bufferData;
  PFNGLBUFFERSUBDATAPROC bufferSubData;
};

// Installs the lookup the window layer uses for its contexts (null restores the default, GLX's);
// the entry points are looked up again on next use.
void kxGLExt_setProcLookup(kxGLProcLookup lookup);
// The entry points, owned by the module, when a context is current, offers
// GL_EXT_framebuffer_object and the lookup found all of them; null otherwise.
const kxGLFramebufferFns* kxGLExt_framebuffer();
// True when the current context's extension string names the extension; false without a context.
bool kxGLExt_hasExtension(const char* name);
// The buffer-object entry points, owned by the module, when a context is current, is GL 1.5 or
// later or offers GL_ARB_vertex_buffer_object, and the lookup found all of them; null otherwise.
// The answer is kept after the first look with a context current, until the lookup changes.
const kxGLBufferFns* kxGLExt_buffers();
