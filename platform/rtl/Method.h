// A method pointer in the class-library sense: an object and a routine, comparable by both,
// so that a listener added twice can be removed once.
#pragma once

#include <utility>

namespace qm {

template <class Signature>
class TMethod;

template <class R, class... Args>
class TMethod<R(Args...)> {
public:
  using Thunk = R (*)(void* object, Args... args);

  TMethod() = default;
  TMethod(void* object, Thunk code) : object_(object), code_(code) {}

  // Binds a member function: TMethod<void(TObject*)>::Of<&Form::StoreChanged>(this).
  template <auto Member, class Object>
  static TMethod Of(Object* object) {
    return TMethod(object, [](void* self, Args... args) -> R {
      return (static_cast<Object*>(self)->*Member)(std::forward<Args>(args)...);
    });
  }

  explicit operator bool() const { return code_ != nullptr; }
  R operator()(Args... args) const { return code_(object_, std::forward<Args>(args)...); }
  bool operator==(const TMethod& other) const { return object_ == other.object_ && code_ == other.code_; }

  void* Object() const { return object_; }
  Thunk Code() const { return code_; }

private:
  void* object_ = nullptr;
  Thunk code_ = nullptr;
};

}  // namespace qm
