// The OpenGL entry points the renderer uses: desktop GL 3.3 core natively, GLES 3 / WebGL2 in the
// browser. Only calls that exist in both are used.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
