/*
 * Creates and deletes GL objects, builds shader programs, and asks the context what it supports.
 * The Make functions wrap a fresh name in an owner whose destructor calls the matching Delete
 * function, so a context must be current both when an object is made and when its owner goes.
 * Shader bodies come without a version line, and IsGles decides which header goes in front.
 */
#include "frontend/Gl.h"

#include <stdexcept>
#include <vector>

namespace frontend {

// These wrappers give each kind of object the plain void(GLuint) form that GlName needs as its
// template argument; most GL delete calls take a count and an array instead.
void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}
void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}

GlBuffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
GlVertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
GlTexture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

GlFramebuffer MakeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return GlFramebuffer(id);
}
GlRenderbuffer MakeRenderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return GlRenderbuffer(id);
}

// Asks the current context, so it has no meaning before one exists. The browser build has no epoxy
// and answers at compile time.
bool IsGles() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

bool HasTextureStorage() {
#if defined(__EMSCRIPTEN__)
    return true;
#else
    // The version is major times ten plus minor, so 4.2 reads as 42; a 3.3 context (33) passes
    // only with the extension.
    return IsGles() || epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}

namespace {

GLuint CompileShader(GLenum type, const std::string& body) {
    // The version line must come first in the source. OpenGL ES has no default float precision in
    // fragment shaders, so the header sets one for every body.
    std::string header = IsGles() ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                                  : "#version 330 core\n";
    std::string source = header + body;
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so the text is a terminated string even when the driver offers
        // no log.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        // The name has no owner yet, so it is deleted by hand before the throw.
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return s;
}

}  // namespace

GlProgram CompileProgram(const std::string& vertexBody, const std::string& fragmentBody) {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexBody);
    GLuint fs = 0;
    try {
        fs = CompileShader(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The vertex shader is a bare name too and would leak if the fragment shader fails to
        // compile.
        glDeleteShader(vs);
        throw;
    }
    // Owned from the start, so the throw after a failed link deletes the program.
    GlProgram program(glCreateProgram());
    glAttachShader(program.get(), vs);
    glAttachShader(program.get(), fs);
    glLinkProgram(program.get());
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
        glGetProgramInfoLog(program.get(), len, nullptr, log.data());
        throw std::runtime_error(std::string("shader program does not link: ") + log.data());
    }
    return program;
}

// Leaves framebuffer 0 bound, so callers must bind their own target again afterwards.
GLenum WindowColorFormat() {
    // A query that fails leaves its 8 in place, so with no answers at all the result is GL_RGBA8.
    // Sizes of 5, 6, 5, 0 give GL_RGB565, and 8, 8, 8, 0 give GL_RGB8.
    GLint bits[4] = {8, 8, 8, 8};
    const GLenum names[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (int i = 0; i < 4; ++i)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, names[i], &bits[i]);
    if (bits[0] == 5 && bits[1] == 6) return GL_RGB565;
    return bits[3] > 0 ? GL_RGBA8 : GL_RGB8;
}

}  // namespace frontend
