// kx3dWidget: the base of widgets that show OpenGL 3D content inside the widget tree: a frame
// whose painting fills its area with a dark blue and lets the shared 3D renderer draw into
// exactly that area of the surface; the widgets painted after it find the 2D painter state as
// it was. Subclasses draw in render and may extend beginRender and endRender.
#pragma once

#include "kxFrame.h"

struct kx3dRender;

#define kx3dWidget_METHODS(X, C)                                                                  \
  /* Makes the renderer all 3D widgets share. */                                                  \
  X(C, CLASS_HOOK, classInit)                                                                     \
  X(C, CLASS_HOOK, classDestroy)                                                                  \
  X(C, OVERRIDE, create)                                                                          \
  X(C, OVERRIDE, destroy)                                                                         \
  X(C, OVERRIDE, paint)                                                                           \
  /* The renderer's 3D matrices and states. */                                                    \
  X(C, NEW, void, beginRender, kx3dRender* renderer)                                              \
  /* Restores what beginRender changed. */                                                        \
  X(C, NEW, void, endRender, kx3dRender* renderer)                                                \
  /* Empty: where subclasses draw. */                                                             \
  X(C, NEW, void, render, kx3dRender* renderer)

struct kx3dWidget : kxFrame {
  KX_MEMBERS(kx3dWidget, kxFrame)
  // Shared by every 3D widget; owned by the class.
  static kx3dRender* _renderer_;
};
KX_CLASS(kx3dWidget)

// The renderer all 3D widgets share, or null before the class is set up; owned by the class.
kx3dRender* kx3dWidget_renderer();
