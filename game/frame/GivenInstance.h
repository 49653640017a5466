#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/di/CompositionError.h"
#include "engine/di/Initializable.h"
#include "engine/di/Scope.h"

// Registers the instance an installer field names; an empty field is invalid scene data, reported
// with the field's name.
template <class T>
void BindGiven(engine::di::Scope& container, const char* field, T* instance) {
    if (instance == nullptr) {
        throw engine::di::CompositionError({"installer field " + std::string(field) +
                                            " is empty; it must name the " + engine::TypeName<T>() +
                                            " to register"});
    }
    container.BindInstance<T>(instance);
}

// The same, also under the scope's initialisation interface: the scope calls its Initialize()
// once every reference is delivered.
template <class T>
void BindGivenInitializable(engine::di::Scope& container, const char* field, T* instance) {
    if (instance == nullptr) {
        BindGiven(container, field, instance);
    }
    container.BindInstanceWithInterfaces<T, engine::di::IInitializable>(instance);
}

// An installer's given instances, registered in order; every empty field is reported at once,
// when Done() is called.
class GivenBindings {
public:
    explicit GivenBindings(engine::di::Scope& container) : container_(container) {}

    template <class T>
    GivenBindings& Given(const char* field, T* instance) {
        Gather([&] { BindGiven(container_, field, instance); });
        return *this;
    }
    template <class T>
    GivenBindings& GivenInitializable(const char* field, T* instance) {
        Gather([&] { BindGivenInitializable(container_, field, instance); });
        return *this;
    }
    // Throws a CompositionError with every problem met.
    void Done() {
        if (!problems_.empty()) {
            throw engine::di::CompositionError(std::move(problems_));
        }
    }

private:
    template <class F>
    void Gather(F&& bind) {
        try {
            bind();
        } catch (const engine::di::CompositionError& e) {
            problems_.insert(problems_.end(), e.problems().begin(), e.problems().end());
        }
    }

    engine::di::Scope& container_;
    std::vector<std::string> problems_;
};
