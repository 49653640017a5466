/*
 * Defines the GL function pointers and fills them by expanding the list in Gl.h twice, first as
 * null definitions, then as lookups. Load must succeed before anything calls through them.
 */
#include "engine/render/gl/Gl.h"

#include <stdexcept>
#include <string>

namespace engine::gl {

#define GEM_GL_DEFINE(name, type) type name = nullptr;
GEM_GL_FUNCTIONS(GEM_GL_DEFINE)
#undef GEM_GL_DEFINE

void Load(void* (*getProcAddress)(const char* name)) {
    std::string missing;
// Missing names are gathered before the throw, so one error lists them all.
#define GEM_GL_LOAD(name, type)                                 \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));  \
    if (name == nullptr) {                                      \
        missing += missing.empty() ? "gl" #name : ", gl" #name; \
    }
    GEM_GL_FUNCTIONS(GEM_GL_LOAD)
#undef GEM_GL_LOAD
    if (!missing.empty()) {
        throw std::runtime_error("the GL context lacks " + missing);
    }
}

}  // namespace engine::gl
