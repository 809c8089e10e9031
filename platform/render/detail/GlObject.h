#pragma once

#include <string>
#include <utility>

#include <epoxy/gl.h>

namespace compline {

// Owns one GL object name and deletes it with the matching call. The GL context must outlive it.
class GlObject {
public:
    using Deleter = void (*)(GLuint);

    GlObject() = default;
    GlObject(const GLuint name, const Deleter deleter) : name_(name), deleter_(deleter) {}
    GlObject(GlObject&& other) noexcept
        : name_(std::exchange(other.name_, 0)), deleter_(std::exchange(other.deleter_, nullptr)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
            deleter_ = std::exchange(other.deleter_, nullptr);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { Reset(); }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0 && deleter_ != nullptr) deleter_(name_);
        name_ = 0;
    }

    // makers
    static GlObject Buffer();
    static GlObject VertexArray();
    static GlObject Texture();
    static GlObject Framebuffer();
    static GlObject Renderbuffer();
    static GlObject Program();
    static GlObject Shader(GLenum kind);

private:
    GLuint name_ = 0;
    Deleter deleter_ = nullptr;
};

// A linked shader program; on a compile or link error `error` says what went wrong. `defines`
// (lines of #define) go before both bodies.
GlObject BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                      const std::string& defines = {});

}  // namespace compline
