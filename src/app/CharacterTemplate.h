// The template every character of the game scene is copied from: a kinematic body with a catch
// box tagged "Character", the CharacterHandler and its scene parts (body mesh and material,
// animator, right arm, stretchy arm, ground indicator, outfit slot, shadow, tutorial arrows and
// level-up particles), all as simple procedural shapes sized from the arena data.
#pragma once

#include "app/ArenaData.h"
#include "engine/SceneManager.h"

namespace discturf {

namespace CharacterTemplate {

/// A factory that builds one character under its parent; the copy's root carries the
/// CharacterHandler.
engine::Prefab Make(const ArenaData::Character& data);

} // namespace CharacterTemplate

} // namespace discturf
