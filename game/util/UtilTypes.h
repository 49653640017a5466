#pragma once

namespace engine::scene {
class Registry;
}

// The ambient motion types that scene data can name: the bobbing, patrolling, spinning and
// following components, the late animation start, and the stack with its installer and feeder.
void RegisterUtilTypes(engine::scene::Registry& registry);
