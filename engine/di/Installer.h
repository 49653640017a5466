#pragma once

#include "engine/core/Component.h"

namespace engine::di {

class Scope;

// A scene component that registers instances in the scope it belongs to. The scope of an
// installer is that of the nearest object marked as a scope (or the scene, or the project for the
// project's objects); its fields, set in the scene data, name what it registers.
class Installer : public Component {
public:
    virtual void InstallBindings(Scope& container) = 0;
};

}  // namespace engine::di
