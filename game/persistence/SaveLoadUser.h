#pragma once

// A manager whose state is saved. Each implementer calls its own Load when it starts and its own
// saving operations when its state changes; nothing calls them through this interface.
class SaveLoadUser {
public:
    virtual ~SaveLoadUser() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};
