#pragma once

#include <string>

namespace engine::scene {
class DataCheck;
}

namespace engine {

// A data record of the scene (tuning or state), created from the scene data and owned by the
// loaded document. Scene data names it by its id.
class Record {
public:
    virtual ~Record() = default;
    const std::string& id() const { return id_; }
    void SetId(std::string id) { id_ = std::move(id); }

    // Reports values that break the record's invariants; called once its fields are read.
    virtual void CheckSceneData(scene::DataCheck&) const {}

private:
    std::string id_;
};

}  // namespace engine
