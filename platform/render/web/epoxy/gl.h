// The GL entry points the renderer uses, for builds where OpenGL ES 3.0
// (WebGL 2) is linked directly instead of loaded through a dispatch library.
#pragma once

#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
