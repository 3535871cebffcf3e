// The floating signed percentage shown where a large capture happened: a pooled world text that
// pops in, stays a second, fades out and goes back to the pool (1.75 s in all). Every request is
// also kept in a short record of the runtime, for tools and tests.
#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RecentLog.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "framework/pooling/ObjectPoolItem.h"
#include "framework/pooling/PoolableObject.h"

#include <string>

namespace engine {
class WorldText;
}

class PercentTextHandler : public VeskGames::ObjectPooling::PoolableObject {
public:
    static constexpr float PopTime = 0.25f;
    static constexpr float ShowTime = 1.0f;
    static constexpr float FadeTime = 0.5f;

    struct Request {
        engine::Vector3 position;
        float percent = 0.0f;
        engine::Color color;
        /// What the text said ("+12%", "-7%").
        std::string text;
    };

    engine::Ref<engine::WorldText> percentText;

    /// Shows percent (a share of the floor, negative for the AI team's gains) at a world position,
    /// in white whatever the colour. Without a pooler (tools, field-only scenes) only the request is
    /// kept; a pooler without a percent-text template says so once.
    static void PercentTextAt(engine::Vector3 pos, float percent, engine::Color color);
    /// "+12%" for 0.125 (halves go to the even neighbour), "-7%" for -0.07.
    static std::string PercentText(float percent);

    /// The latest requests of this runtime, oldest first; Total() counts them all.
    static const engine::RecentLog<Request>& Requests();

    /// A percent text: a world text in the HUD's counter size, white with a dark rim.
    static engine::Prefab Template();
    /// The pool entry: a few texts made at start, growing when captures come quickly.
    static VeskGames::ObjectPooling::ObjectPoolItem PoolItem(int amount = 4);

protected:
    /// Scale 0 and an opaque text, colour kept.
    void Init() override;
    void CleanUp() override;

private:
    engine::Routine Appear();
    void StopAnimations();
};
