#include "engine/scene/DataCheck.h"

namespace engine::scene {

void DataCheck::Error(std::string_view field, std::string_view message) {
    std::string line = prefix_;
    if (!field.empty()) {
        line += '.';
        line += field;
    }
    line += ": ";
    line += message;
    errors_.push_back(std::move(line));
}

}  // namespace engine::scene
