#pragma once

// The OpenGL ES 3.0 subset the renderer uses, as function pointers in a namespace of our own,
// loaded from the current context (ES 3.0, or desktop 3.3 core, which has every one of them).
// Types and constants come from the ES 3.0 header without its prototypes, so nothing links
// against a GL library directly.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

// Each entry: the name in the namespace (without "gl"), and its function pointer type.
#define GEM_GL_FUNCTIONS(X)                                      \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                     \
    X(AttachShader, PFNGLATTACHSHADERPROC)                       \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                           \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                 \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)               \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                         \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                 \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                             \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)             \
    X(BlitFramebuffer, PFNGLBLITFRAMEBUFFERPROC)                 \
    X(BufferData, PFNGLBUFFERDATAPROC)                           \
    X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                     \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)   \
    X(Clear, PFNGLCLEARPROC)                                     \
    X(ClearColor, PFNGLCLEARCOLORPROC)                           \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                     \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                     \
    X(CreateShader, PFNGLCREATESHADERPROC)                       \
    X(CullFace, PFNGLCULLFACEPROC)                               \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                     \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)           \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                     \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)         \
    X(DeleteShader, PFNGLDELETESHADERPROC)                       \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                   \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)           \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                             \
    X(DepthMask, PFNGLDEPTHMASKPROC)                             \
    X(Disable, PFNGLDISABLEPROC)                                 \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                           \
    X(DrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)     \
    X(Enable, PFNGLENABLEPROC)                                   \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC) \
    X(ClientWaitSync, PFNGLCLIENTWAITSYNCPROC)                   \
    X(DeleteSync, PFNGLDELETESYNCPROC)                           \
    X(FenceSync, PFNGLFENCESYNCPROC)                             \
    X(Finish, PFNGLFINISHPROC)                                   \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC) \
    X(FrontFace, PFNGLFRONTFACEPROC)                             \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                           \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                 \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)               \
    X(GenTextures, PFNGLGENTEXTURESPROC)                         \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                 \
    X(GetError, PFNGLGETERRORPROC)                               \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)             \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                       \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)               \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                         \
    X(GetString, PFNGLGETSTRINGPROC)                             \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)           \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                         \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                         \
    X(ReadPixels, PFNGLREADPIXELSPROC)                           \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)         \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                       \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                           \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                     \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                             \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                             \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                             \
    X(Uniform3fv, PFNGLUNIFORM3FVPROC)                           \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)               \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                           \
    X(VertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)         \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)         \
    X(Viewport, PFNGLVIEWPORTPROC)

namespace engine::gl {

#define GEM_GL_DECLARE(name, type) extern type name;
GEM_GL_FUNCTIONS(GEM_GL_DECLARE)
#undef GEM_GL_DECLARE

// Which kind of context is current; shaders are prefixed to match.
enum class Profile { ES3, Core33 };

// Loads every function from the current context through `getProcAddress`. Throws
// std::runtime_error naming the functions the context does not have.
void Load(void* (*getProcAddress)(const char* name));

}  // namespace engine::gl
