#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/Scope.h"

namespace engine::scene {

class Registry;
class SceneDocument;

// The composition root of one loaded document: builds its scopes (the document's own, under
// `parent`, and one per object the scene data marks as a scope), runs every installer into the
// scope it belongs to, makes the marked exports known to the enclosing scope, and delivers every
// received reference, inactive components included. Problems are gathered and thrown together
// as a CompositionError; the scene must then not start.
class Composition {
public:
    Composition(const Registry& registry, SceneDocument& document, di::Scope* parent,
                std::string scopeName);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // Registration, then delivery.
    void Compose();
    // Calls Initialize() on the initialisable registrations, document scope first.
    void InitializeAll();

    di::Scope& scope() { return *scopes_.front(); }
    di::Scope& ScopeOf(const SceneObject& object);

private:
    void BuildScopes();
    void Register(std::vector<std::string>& problems);
    void Export(std::vector<std::string>& problems);
    void Deliver(std::vector<std::string>& problems);

    const Registry& registry_;
    SceneDocument& document_;
    std::vector<std::unique_ptr<di::Scope>> scopes_;
    std::unordered_map<const SceneObject*, di::Scope*> scopeOfObject_;
};

// "PlayerMovementManager on 'Player/Miner'", for messages.
std::string Describe(const Component& component, const Registry& registry);

}  // namespace engine::scene
