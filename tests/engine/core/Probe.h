// A component that writes each lifecycle hook it receives into a shared journal ("A.Awake") and
// can run a test's action inside any hook.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace coretest {

enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, Count };

inline const char* HookName(Hook h) {
    static const char* names[] = {"Awake",     "OnEnable",  "Start", "FixedUpdate", "Update", "LateUpdate",
                                  "OnDisable", "OnDestroy", ""};
    return names[static_cast<int>(h)];
}

/// Lines written by probes and tests, in call order. Per-frame hooks are left out unless asked for.
struct Journal {
    std::vector<std::string> lines;
    bool perFrame = false;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    /// The lines written since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Probe : public engine::Component {
public:
    Probe(std::string id, Journal& journal) : id_(std::move(id)), journal_(&journal) {}

    /// Runs fn (after recording) whenever hook h is called.
    Probe& On(Hook h, std::function<void(Probe&)> fn) {
        actions_[static_cast<int>(h)] = std::move(fn);
        return *this;
    }
    const std::string& id() const { return id_; }
    int Calls(Hook h) const { return calls_[static_cast<int>(h)]; }

    void Awake() override { Record(Hook::Awake); }
    void OnEnable() override { Record(Hook::OnEnable); }
    void Start() override { Record(Hook::Start); }
    void FixedUpdate() override { Record(Hook::FixedUpdate); }
    void Update() override { Record(Hook::Update); }
    void LateUpdate() override { Record(Hook::LateUpdate); }
    void OnDisable() override { Record(Hook::OnDisable); }
    void OnDestroy() override { Record(Hook::OnDestroy); }

private:
    void Record(Hook h) {
        ++calls_[static_cast<int>(h)];
        bool frameHook = h == Hook::FixedUpdate || h == Hook::Update || h == Hook::LateUpdate;
        if (!frameHook || journal_->perFrame) journal_->Add(id_ + "." + HookName(h));
        if (auto& fn = actions_[static_cast<int>(h)]) fn(*this);
    }

    std::string id_;
    Journal* journal_;
    std::array<std::function<void(Probe&)>, static_cast<int>(Hook::Count)> actions_;
    std::array<int, static_cast<int>(Hook::Count)> calls_{};
};

/// A new object named id holding a probe named id.
inline Probe* MakeProbe(const std::string& id, Journal& journal, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(id);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    return go->AddComponent<Probe>(id, journal);
}

using Lines = std::vector<std::string>;

} // namespace coretest
