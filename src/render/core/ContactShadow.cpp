/*
 * Places one flat blob straight under a caster, or none if the caster is sunk, has no footprint or
 * has faded out.
 */
#include "render/core/ContactShadow.h"

#include <algorithm>

namespace discturf::render {

std::optional<ShadowBlob> ContactShadow::Place(const ShadowView& caster) {
    const float height = std::max(0.0f, caster.position.y);
    // The negated comparisons turn away NaN as well.
    if (!(caster.position.y >= BelowFloor) || !(caster.radius > 0)) return std::nullopt;
    // At height 2 the fade is 0.5, so opacity 0.35 becomes 0.175 and radius 0.5 grows to 0.68.
    const float fade = 1.0f - height / FadeHeight;
    const float opacity = caster.opacity * fade;
    if (!(opacity > 0.005f)) return std::nullopt;
    return ShadowBlob{{caster.position.x, Lift, caster.position.z},
                      caster.radius * (1.0f + SpreadPerUnit * height),
                      opacity};
}

} // namespace discturf::render
