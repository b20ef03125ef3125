#pragma once
// The OpenGL entry points, for the drawing back end's own .cpp files only. The functions come
// from the system's GL dispatch library, whichever context (window or off-screen) is current.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
