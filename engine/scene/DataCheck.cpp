/*
 * Formats a component's or record's findings as path, colon and message, appending them to the
 * caller's two lists; an empty field name adds no dot.
 */
#include "engine/scene/DataCheck.h"

namespace engine::scene {

std::string DataCheck::At(std::string_view field) const {
    std::string line = prefix_;
    if (!field.empty()) {
        line += '.';
        line += field;
    }
    return line;
}

void DataCheck::Error(std::string_view field, std::string_view message) {
    errors_.push_back(At(field) + ": " + std::string(message));
}

void DataCheck::Warning(std::string_view field, std::string_view message) {
    warnings_.push_back(At(field) + ": warning: " + std::string(message));
}

}  // namespace engine::scene
