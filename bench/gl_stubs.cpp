/*
 * Puts a switch in front of the GL calls listed below: each passes its arguments on to the real
 * function, or returns at once while a StubbedGl lives. This rests on the linker's wrap option,
 * which has to name each of these functions: it sends their callers to __wrap_ and binds __real_
 * to the original. All of them return nothing, so a skipped call leaves its caller without no
 * result it needs.
 */
#include "bench/gl_stubs.h"

#include <GLES2/gl2.h>

namespace {

// One flag for the whole program and not a count, so two guards must not overlap: the first to go
// would switch GL back on for both.
bool stubbed = false;

}  // namespace

StubbedGl::StubbedGl() { stubbed = true; }
StubbedGl::~StubbedGl() { stubbed = false; }

// Visible, because the linker also looks at the references of the shared libraries that the program links, which
// may well make GL calls of their own.
#define STUB(name, parameters, arguments)                                     \
    extern "C" void __real_##name parameters;                                 \
    extern "C" [[gnu::visibility("default")]] void __wrap_##name parameters { \
        if (!stubbed) __real_##name arguments;                                \
    }

// clang-format off
STUB(glActiveTexture, (GLenum a), (a))
STUB(glBindBuffer, (GLenum a, GLuint b), (a, b))
STUB(glBindFramebuffer, (GLenum a, GLuint b), (a, b))
STUB(glBindTexture, (GLenum a, GLuint b), (a, b))
STUB(glBlendFunc, (GLenum a, GLenum b), (a, b))
STUB(glClear, (GLbitfield a), (a))
STUB(glClearColor, (GLfloat a, GLfloat b, GLfloat c, GLfloat d), (a, b, c, d))
STUB(glDepthMask, (GLboolean a), (a))
STUB(glDisable, (GLenum a), (a))
STUB(glDisableVertexAttribArray, (GLuint a), (a))
STUB(glDrawElements, (GLenum a, GLsizei b, GLenum c, const void* d), (a, b, c, d))
STUB(glEnable, (GLenum a), (a))
STUB(glEnableVertexAttribArray, (GLuint a), (a))
STUB(glFrontFace, (GLenum a), (a))
STUB(glUniform1i, (GLint a, GLint b), (a, b))
STUB(glUniform4fv, (GLint a, GLsizei b, const GLfloat* c), (a, b, c))
STUB(glUniformMatrix4fv, (GLint a, GLsizei b, GLboolean c, const GLfloat* d), (a, b, c, d))
STUB(glUseProgram, (GLuint a), (a))
STUB(glVertexAttrib4fv, (GLuint a, const GLfloat* b), (a, b))
STUB(glVertexAttribPointer, (GLuint a, GLint b, GLenum c, GLboolean d, GLsizei e, const void* f), (a, b, c, d, e, f))
STUB(glViewport, (GLint a, GLint b, GLsizei c, GLsizei d), (a, b, c, d))
