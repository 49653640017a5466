#include "engine/audio/DeviceLibraryMessages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::audio {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// ALSA's error handler: file, line, function, error number, then a printf format and its values.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void IgnoreMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietDeviceLibraryMessages() {
    // SDL loads the library at run time, so it is found the same way; the handle stays open for
    // the process, as the handler must.
    static const bool quieted = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return false;
        }
        const auto set =
            reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        return set != nullptr && set(&IgnoreMessage) == 0;
    }();
    static_cast<void>(quieted);
}
#else
void QuietDeviceLibraryMessages() {}
#endif

}  // namespace engine::audio
