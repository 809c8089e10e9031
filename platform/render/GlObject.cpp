/*
 * Wraps OpenGL names in GlObject values, each paired with the call that deletes its kind, and
 * builds linked shader programs from source. BuildProgram compiles the vertex shader, then the
 * fragment shader, then links them; the first step to fail puts its log into error and ends the
 * build with an empty GlObject. These calls need a current GL context.
 */
#include "platform/render/detail/GlObject.h"

#include <vector>

namespace compline {
namespace {

// Desktop GL 3.3 and GL ES 3.0 read the same shader bodies behind their own first lines.
#ifdef COMPLINE_GLES
constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr const char* kShaderPreamble = "#version 330 core\n";
#endif

// GL's log length counts the closing zero and is 0 when there is no log. The buffer therefore has
// at least one zeroed char, and a missing log comes back as an empty string.
std::string InfoLog(const GLuint object, const bool program) {
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GlObject Compile(const GLenum kind, const char* source, const std::string& defines, std::string& error) {
    GlObject shader = GlObject::Shader(kind);
    // GLSL wants #version before anything else, so the defines go between the preamble and the
    // body. They must end in a newline, or the body's first line would join the last define.
    const char* parts[] = {kShaderPreamble, defines.c_str(), source};
    glShaderSource(shader.get(), 3, parts, nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(shader.get(), false);
        return {};
    }
    return shader;
}

}  // namespace

GlObject GlObject::Buffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return {name, [](const GLuint n) { glDeleteBuffers(1, &n); }};
}

GlObject GlObject::VertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return {name, [](const GLuint n) { glDeleteVertexArrays(1, &n); }};
}

GlObject GlObject::Texture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return {name, [](const GLuint n) { glDeleteTextures(1, &n); }};
}

GlObject GlObject::Framebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return {name, [](const GLuint n) { glDeleteFramebuffers(1, &n); }};
}

GlObject GlObject::Renderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return {name, [](const GLuint n) { glDeleteRenderbuffers(1, &n); }};
}

GlObject GlObject::Program() {
    return {glCreateProgram(), [](const GLuint n) { glDeleteProgram(n); }};
}

GlObject GlObject::Shader(const GLenum kind) {
    return {glCreateShader(kind), [](const GLuint n) { glDeleteShader(n); }};
}

// The two shaders are needed only until the link; as locals they are let go on every way out,
// failed or not.
GlObject BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                      const std::string& defines) {
    const GlObject vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (!vertex) return {};
    const GlObject fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (!fragment) return {};
    GlObject program = GlObject::Program();
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "shader program: " + InfoLog(program.get(), true);
        return {};
    }
    // GL keeps a deleted shader alive while it is attached to a program, so detaching lets both
    // really go when this function returns.
    glDetachShader(program.get(), vertex.get());
    glDetachShader(program.get(), fragment.get());
    return program;
}

}  // namespace compline
