// Watches one step of an evaluation for floating-point faults: division by
// zero, overflow, invalid operations and underflow, whether raised by the
// arithmetic itself or reported by the math library through the status
// flags. The result is checked too, so an infinity or NaN that slipped in
// without a flag (an input already out of range) fails as well.
#pragma once

class FloatingPointWatch {
public:
    // Clears the status flags: only faults from here on count.
    FloatingPointWatch();
    // Clears them again, forgetting what ran in between (a message box).
    static void restart();
    bool faulted(double result) const;
};
