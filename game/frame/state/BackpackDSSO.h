#pragma once

#include <map>

#include "engine/scene/Record.h"
#include "game/frame/Enums.h"

// What the backpack holds: all run-time state, nothing authored. Stones has an entry per kind
// once the backpack has loaded.
class BackpackDSSO : public engine::Record {
public:
    int Capacity = 0;
    int FreeSpace = 0;
    std::map<StoneType, int> Stones;
    // Capacity - FreeSpace.
    int GetStoredStoneCount() const { return Capacity - FreeSpace; }
};
