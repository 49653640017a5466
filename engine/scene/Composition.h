#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/Scope.h"
#include "engine/scene/SceneDocument.h"

namespace engine::scene {

class Registry;
class SceneDocument;

// The composition root of one loaded document: builds its scopes (the document's own, under
// `parent`, and one per object the scene data marks as a scope), runs every installer into the
// scope it belongs to, makes the marked exports known to the enclosing scope, and delivers every
// received reference, inactive components included. Problems are gathered and thrown together
// as a CompositionError; the scene must then not start. The document's templates are composed the
// same way once at load, on their prototypes, so that a template whose references cannot be
// delivered is refused then; copies made at run time are composed under the scope of the object
// they are made under (ComposeCopy).
class Composition {
public:
    Composition(const Registry& registry, SceneDocument& document, di::Scope* parent,
                std::string scopeName);
    ~Composition();
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;

    // Registration, then delivery.
    void Compose();
    // Composes a template copy made under an object of this composition's document (or at the
    // root): the scopes `marks` names on the copy's objects, its installers, exports and
    // received references, then the new scopes' initialisation. Throws CompositionError.
    void ComposeCopy(SceneObject& root, const std::vector<ScopeMark>& marks);
    // Calls Initialize() on the initialisable registrations, document scope first.
    void InitializeAll();

    di::Scope& scope() { return *scopes_.front(); }
    di::Scope& ScopeOf(const SceneObject& object);

private:
    // The objects one composition step works on and the scopes they mark.
    struct Unit {
        const std::vector<SceneObject*>& roots;
        const std::vector<ScopeMark>& marks;
    };
    // Makes the scopes `marks` names (each inside the scope of its object's parent), into `out`.
    void BuildScopes(const std::vector<ScopeMark>& marks,
                     std::vector<std::unique_ptr<di::Scope>>& out);
    void Compose(const Unit& unit, std::vector<std::string>& problems);
    void Register(const Unit& unit, std::vector<std::string>& problems);
    void Export(const Unit& unit, std::vector<std::string>& problems);
    void Deliver(const Unit& unit, std::vector<std::string>& problems);
    // Composes every template's prototype in scopes that are thrown away after.
    void CheckTemplates(std::vector<std::string>& problems);

    const Registry& registry_;
    SceneDocument& document_;
    std::vector<std::unique_ptr<di::Scope>> scopes_;
    std::unordered_map<const SceneObject*, di::Scope*> scopeOfObject_;
};

// "PlayerMovementManager on 'Player/Miner'", for messages.
std::string Describe(const Component& component, const Registry& registry);

}  // namespace engine::scene
