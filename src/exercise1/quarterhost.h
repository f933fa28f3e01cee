#pragma once

namespace melvora {

// What exercise 1's window does for the quarter figure around the tiles.
class QuarterHost {
public:
    virtual ~QuarterHost() = default;
    // The numerator shows "?", the denominator nothing, the fraction bar hides.
    virtual void clearFractionDisplay() = 0;
    // The time for this answer starts now.
    virtual void AvviaTempo() = 0;
};

}  // namespace melvora
