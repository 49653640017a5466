#pragma once

namespace engine::scene {
class Registry;
}

// The analytics and start-up types that scene data can name: the analytics manager, the
// attribution and social start-up, the frame-rate counter and the keep-alive marker.
void RegisterAnalyticsTypes(engine::scene::Registry& registry);
