// Base of everything that lives in a scene (game objects and their components), and Ref<T>, a
// weak reference that reads as null once its target is destroyed.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    /// True once destruction has run its hooks (the memory may still be held until frame end).
    bool IsDestroyed() const { return !*alive_; }
    /// True from the moment destruction starts running the hooks; further destroy calls do nothing.
    bool IsBeingDestroyed() const { return destroying_ || IsDestroyed(); }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

    /// Destroys the object (a GameObject or a Component) at the end of this frame.
    static void Destroy(Object* obj);
    /// Destroys the object now: its hooks run before this call returns.
    static void DestroyImmediate(Object* obj);

protected:
    void MarkDestroyed() { *alive_ = false; }
    void MarkDestroying() { destroying_ = true; }
    virtual void DestroyNow() = 0;
    virtual void DestroyLater() = 0;

private:
    std::string name_;
    std::shared_ptr<bool> alive_;
    bool destroying_ = false;
};

/// Weak reference to a scene object: get() is null once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
        : ptr_(p), alive_(p ? std::weak_ptr<bool>(p->AliveToken()) : std::weak_ptr<bool>()),
          token_(p ? p->AliveToken().get() : nullptr) {}
    T* get() const {
        // Scene objects live on one thread, so the token cannot go away between the check and the
        // read; no reference count is taken on this hot path.
        if (!ptr_ || alive_.expired()) return nullptr;
        return *token_ ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> alive_;
    const bool* token_ = nullptr;
};

} // namespace engine
