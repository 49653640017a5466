#pragma once

#include <string>
#include <typeindex>

namespace engine {

// The readable name of a C++ type ("Tessel::uiFlowController::controller::UIFlowController"),
// for messages that must name a type.
std::string DemangledName(const std::type_index& type);

template <class T>
std::string TypeName() {
    return DemangledName(std::type_index(typeid(T)));
}

}  // namespace engine
