#pragma once
// The payload of a notification: nothing, a 32-bit int, or an object reference (a component
// such as a Card, or a record such as ScoreData). Handlers take it untyped and read it with
// the accessor for what they expect; the wrong kind reads as none.

#include <any>
#include <memory>
#include <optional>
#include <variant>

#include "platform/object.h"

namespace quorvell {

class Payload {
  public:
    Payload() = default;
    Payload(int value) : value_(value) {}
    Payload(Component* component) : value_(std::any(Ref<Component>(component))) {}
    template <class T>
    static Payload Record(std::shared_ptr<T> record) {
        Payload p;
        p.value_ = std::any(std::shared_ptr<const void>(record));
        p.recordType_ = &typeid(T);
        return p;
    }

    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
    std::optional<int> AsInt() const {
        if (auto* v = std::get_if<int>(&value_)) return *v;
        return std::nullopt;
    }
    // The referenced component, if it is alive and a T.
    template <class T>
    T* AsComponent() const {
        auto* any = std::get_if<std::any>(&value_);
        if (!any) return nullptr;
        auto* ref = std::any_cast<Ref<Component>>(any);
        return ref ? dynamic_cast<T*>(ref->get()) : nullptr;
    }
    // The referenced record, if it is a T.
    template <class T>
    std::shared_ptr<const T> AsRecord() const {
        auto* any = std::get_if<std::any>(&value_);
        if (!any || !recordType_ || *recordType_ != typeid(T)) return nullptr;
        auto* ptr = std::any_cast<std::shared_ptr<const void>>(any);
        return ptr ? std::static_pointer_cast<const T>(*ptr) : nullptr;
    }

  private:
    std::variant<std::monostate, int, std::any> value_;
    const std::type_info* recordType_ = nullptr;
};

}  // namespace quorvell
