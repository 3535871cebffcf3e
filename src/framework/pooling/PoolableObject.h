// Base of every pooled scene object. A copy is idle (inactive, under the pooler) or in use
// (handed out by ObjectPooler, Activate()d); users return it with Deactivate(), never by switching
// its object off directly.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace VeskGames {
class ObjectPooler;
}

namespace VeskGames::ObjectPooling {

class PoolableObject : public engine::Component {
public:
    /// Called once when the object is next returned, then cleared.
    std::function<void(PoolableObject*)> OnDeactivate;

    /// The key of the template this copy came from, trimmed.
    const std::string& Key() const { return key; }
    /// Handed out and not yet returned.
    bool IsActive() const { return isActive; }

    /// Activates the object, runs Init() and marks it in use.
    void Activate();
    /// Marks it idle, runs OnDeactivate then CleanUp(), puts it back under the pooler and
    /// deactivates it; OnDeactivate is cleared last.
    void Deactivate();

    /// "<object name> (<full class name>)".
    std::string ToString() const;

    /// Reports an object switched off while in use; its subclasses use CleanUp() instead.
    void OnDisable() final;

protected:
    /// Set-up for each use, when handed out.
    virtual void Init() {}
    /// Tear-down after each use, when returned.
    virtual void CleanUp() {}

private:
    friend class VeskGames::ObjectPooler;
    std::string key;
    bool isActive = false;
    // Where the pooler that made this copy keeps it: it learns here when the copy goes idle.
    engine::Ref<VeskGames::ObjectPooler> pooler;
    const std::vector<engine::Ref<PoolableObject>>* poolList = nullptr;
    std::size_t poolIndex = 0;
};

} // namespace VeskGames::ObjectPooling
