#pragma once

// The wrap-around rule of the integer properties, like a spin control that
// wraps: a value that leaves [min, max] on one side re-enters on the other.
// The direction is judged against the current value only, so when `old`
// itself lies outside the range (possible after Init) a request between it
// and the range is kept unchanged. Comparisons use T's signedness.
template <typename T> T bxWrapAround(T old, T requested, T min, T max)
{
    if (requested >= old)
        return requested > max ? min : requested;
    return requested < min ? max : requested;
}
