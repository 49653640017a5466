#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

class Stack;

// Registers one stack as the IStack of its own scope, for whoever feeds it there.
class StackInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<StackInstaller>& f);

private:
    Stack* _stack = nullptr;
};
