#pragma once
// Weak references to scene objects and components.
//
// Everything a Ref can point to derives from Lifetime. A Ref knows whether its target is
// still alive, so "is this a live object" is a plain test; using a dead Ref through -> or *
// throws MissingReference, which the engine's guard turns into a logged error.

#include <memory>
#include <stdexcept>
#include <string>

namespace quorvell {

class MissingReference : public std::runtime_error {
  public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;
    std::weak_ptr<char> LifeToken() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Lifetime*>(target)->LifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_) token_ = static_cast<const Lifetime*>(ptr_)->LifeToken();
    }

    bool alive() const { return ptr_ != nullptr && !token_.expired(); }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!alive()) throw MissingReference("missing reference: the target is unset or destroyed");
        return *ptr_;
    }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace quorvell
