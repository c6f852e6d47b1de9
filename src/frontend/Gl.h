#pragma once
// OpenGL through libepoxy, and small owners for its objects. The same shaders serve OpenGL ES 3.0
// and desktop OpenGL 3.3 core: only the first lines differ. The browser build has WebGL 2, which is
// OpenGL ES 3.0 and needs no loader.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <utility>

namespace frontend {

// Owns one GL name and deletes it with the given function.
template <void (*Delete)(GLuint)>
class GlName {
public:
    GlName() = default;
    // Takes ownership of a name made by glGen* / glCreate*.
    explicit GlName(GLuint id) : id_(id) {}
    GlName(GlName&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlName& operator=(GlName&& o) noexcept {
        if (this != &o) {
            Reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { Reset(); }
    GLuint get() const { return id_; }
    // Deletes the object now (the owner is empty afterwards).
    void Reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

// The deleters GlName uses, and the owners of the kinds of object the renderers make.
void DeleteBuffer(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteTexture(GLuint id);
void DeleteProgram(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);

using GlBuffer = GlName<DeleteBuffer>;
using GlVertexArray = GlName<DeleteVertexArray>;
using GlTexture = GlName<DeleteTexture>;
using GlProgram = GlName<DeleteProgram>;
using GlFramebuffer = GlName<DeleteFramebuffer>;
using GlRenderbuffer = GlName<DeleteRenderbuffer>;

// A new, empty object of each kind (needs a current context).
GlBuffer MakeBuffer();
GlVertexArray MakeVertexArray();
GlTexture MakeTexture();
GlFramebuffer MakeFramebuffer();
GlRenderbuffer MakeRenderbuffer();
// The colour format of the window's framebuffer, for targets that must be copied into it (or it into
// them) with a multisample resolve, which needs the same format on both sides.
GLenum WindowColorFormat();

// Compiles and links a program from shader bodies (without the #version line); throws
// std::runtime_error with the compiler's log on failure.
GlProgram CompileProgram(const std::string& vertexBody, const std::string& fragmentBody);

// True when the context is OpenGL ES (false: desktop core profile).
bool IsGles();
// True when textures can be given their storage at once (glTexStorage2D: OpenGL ES 3, WebGL 2,
// desktop 4.2 or ARB_texture_storage).
bool HasTextureStorage();

}  // namespace frontend
