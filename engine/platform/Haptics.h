#pragma once

namespace engine {

// The device's vibration, a World service: world().Find<Haptics>(). The window and the headless
// runner have none (NullHaptics); a phone's browser pulses through the page (web/WebHaptics).
class Haptics {
public:
    virtual ~Haptics() = default;

    // Whether this device can vibrate at all; fixed for the run.
    virtual bool CanVibrate() const = 0;
    // One pulse of `milliseconds` (at least 1); nothing where the device cannot vibrate.
    virtual void Pulse(int milliseconds) = 0;
};

// No vibration: what the window and the headless runs have.
class NullHaptics : public Haptics {
public:
    bool CanVibrate() const override { return false; }
    void Pulse(int) override {}
};

}  // namespace engine
