#pragma once

namespace engine::di {

// Registrations made under this interface are initialised once by their scope, after every
// reference has been delivered and before the first start step.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace engine::di
