// A fresh runtime per test plus plain values to tween, stepped by the virtual clock (1/60 s).
#pragma once

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TweenFixture : public ::testing::Test {
protected:
    engine::RuntimeScope rt;
    float x = 0;
    float y = 0;
    std::vector<std::string> log;

    engine::TweenHandle TweenX(float end, float seconds, engine::Ease ease = engine::Ease::Linear) {
        return engine::Tween::To<float>([this] { return x; }, [this](float v) { x = v; }, end, seconds)
            .SetEase(ease);
    }
    engine::TweenHandle TweenY(float end, float seconds, engine::Ease ease = engine::Ease::Linear) {
        return engine::Tween::To<float>([this] { return y; }, [this](float v) { y = v; }, end, seconds)
            .SetEase(ease);
    }
    /// Records every callback of h under `name` ("name:start", ...), updates counted once per frame.
    template <class H> H& Record(H& h, const std::string& name) {
        h.OnStart([this, name] { log.push_back(name + ":start"); })
            .OnUpdate([this, name] { log.push_back(name + ":update"); })
            .OnComplete([this, name] { log.push_back(name + ":complete"); })
            .OnKill([this, name] { log.push_back(name + ":kill"); });
        return h;
    }
    engine::Transform* NewTransform(const std::string& name = "t") {
        return &engine::GameObject::Create(name)->transform();
    }
    /// The log without update lines, for order checks.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (l.find(":update") == std::string::npos) out.push_back(l);
        return out;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log)
            n += l == line;
        return n;
    }
};
