/*
 * Forwards a happening to the attached writer without its outer braces, so {"a":1} arrives as
 * "a":1.
 */
#include "engine/core/Trace.h"

namespace engine {

void Trace::Emit(std::string_view kind, const JsonText& body) {
    if (writer_ == nullptr) {
        return;
    }
    std::string_view text = body.str();
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
        text = text.substr(1, text.size() - 2);
    }
    writer_->Write(kind, text);
}

}  // namespace engine
