#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

namespace compline {

class Object;

// Shared between an object and every Ref to it; the object clears `object` when it is destroyed.
// Single-threaded by design, like everything the frame touches.
struct LifeBlock {
    Object* object = nullptr;
    std::uint32_t refs = 0;
};

// Base of everything a Ref can point at: game objects, their transforms and components.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int instanceId() const { return instanceId_; }
    LifeBlock* lifeBlock() const { return life_; }

protected:
    void Invalidate();  // every Ref to this object tests false from now on

private:
    friend class GameObject;
    friend class World;

    LifeBlock* life_;
    int instanceId_;
};

// A weak handle that tests false once its target is destroyed, so a link between objects never
// dangles. Copying is cheap (a non-atomic count).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }
    Ref(const Ref& other) { Acquire(other.block_, other.target_); }
    Ref(Ref&& other) noexcept : block_(other.block_), target_(other.target_) {
        other.block_ = nullptr;
        other.target_ = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            Acquire(other.block_, other.target_);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            target_ = other.target_;
            other.block_ = nullptr;
            other.target_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Release(); }

    explicit operator bool() const { return block_ != nullptr && block_->object != nullptr; }
    T* get() const { return *this ? target_ : nullptr; }
    T* operator->() const {
        assert(*this && "dereferencing a Ref whose target is gone");
        return target_;
    }
    T& operator*() const {
        assert(*this && "dereferencing a Ref whose target is gone");
        return *target_;
    }

    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void Reset(T* target = nullptr) {
        Release();
        if (target != nullptr) Acquire(static_cast<const Object*>(target)->lifeBlock(), target);
    }

private:
    void Acquire(LifeBlock* block, T* target) {
        block_ = block;
        target_ = target;
        if (block_ != nullptr) ++block_->refs;
    }
    void Release() {
        if (block_ != nullptr && --block_->refs == 0) delete block_;
        block_ = nullptr;
        target_ = nullptr;
    }

    LifeBlock* block_ = nullptr;
    T* target_ = nullptr;
};

}  // namespace compline
