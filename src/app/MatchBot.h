// A player for the human side that only touches the screen. It keeps one finger down and drags
// it so the character runs to where the disc will pass over its own ground; holding the disc, it
// tries a few throw spots around the parked disc, drags the character to the one whose predicted
// flight crosses the most rival ground and lifts the finger there to throw. Its speed, reaction
// time and aim vary from match to match, drawn from its own random source, so the game's random
// numbers are the same whether a match is played by the bot or replayed from its input.
#pragma once

#include "app/MatchInput.h"
#include "engine/Math.h"
#include "engine/Random.h"

#include <cstdint>
#include <optional>

class CharacterHandler;
class DiscHandler;
class GameField;

namespace discturf {

class MatchBot : public MatchInput {
public:
    struct Skill {
        float runSpeed;      // fastest finger drag, world units per second
        float reaction;      // seconds between chase plans, and before a throw plan
        int throwCandidates; // throw spots tried per catch
        float aimSpread;     // degrees either side of straight up the arena
        float lapse;         // chance that a chase plan is skipped or a throw is not aimed
    };

    /// The finger the bot drags and lifts.
    static constexpr int Finger = 0;

    explicit MatchBot(std::uint64_t seed);

    std::vector<FingerEvent> Next(long frame) override;
    void Next(long frame, std::vector<FingerEvent>& events) override;
    const Skill& skill() const { return skill_; }

private:
    struct Scene {
        CharacterHandler& me;
        DiscHandler& disc;
        GameField& field;
    };
    engine::Vector3 ChaseGoal(const Scene& s);
    engine::Vector3 HoldGoal(const Scene& s);
    engine::Vector3 PlanThrow(const Scene& s);
    bool ReadyToThrow(const Scene& s) const;
    /// After a long match the bot plays its best, so that matches end.
    bool Focused() const;
    bool Lapses();
    void DragTowards(const Scene& s, engine::Vector3 goal, std::vector<FingerEvent>& events);
    void Lift(std::vector<FingerEvent>& events);

    engine::RandomSource random;
    Skill skill_;
    bool fingerDown = false;
    engine::Vector2 finger;
    float sinceChasePlan = 1e9f;
    engine::Vector3 chaseGoal;
    float holdTime = 0;
    float playSeconds = 0;
    std::optional<engine::Vector3> throwSpot;
};

} // namespace discturf
