#pragma once

namespace engine {

// The shape of a tween between two keyframes.
enum class Ease {
    Linear,
    In,       // starts slow (quadratic)
    Out,      // ends slow (quadratic)
    InOut,    // slow at both ends (quadratic)
    BackIn,   // pulls back below the start before leaving
    BackOut,  // overshoots the end and settles: pops
    Hold,     // keeps the earlier value until the key is reached
};

// Maps progress t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1, Back eases leave [0, 1]
// in between.
float ApplyEase(Ease ease, float t);

}  // namespace engine
