#pragma once

#include "engine/core/Component.h"

// Marks a place the player uses (a pad, a stall, a rock, a gate's price): the camera frames the
// island so that each of these on it shows where the screen is free (CameraFraming). It holds
// nothing; the object's position is the place.
class FramedPlace : public engine::Component {};
