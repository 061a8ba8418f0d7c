// A callable handed down to be called before the call that got it returns: a pointer to it and
// to a function that calls it. Nothing is copied or allocated, and the call is one indirect jump
// (a std::function may allocate, and calls through its manager).
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace console {

template <class Signature>
class FunctionRef;

/// Whether a FunctionRef of type Ref can refer to a Callable: an object, not another FunctionRef.
template <class Callable, class Ref, class Result, class... Args>
inline constexpr bool kReferable = !std::is_same_v<std::remove_cvref_t<Callable>, Ref> &&
                                   std::is_object_v<std::remove_reference_t<Callable>> &&
                                   std::is_invocable_r_v<Result, Callable&, Args...>;

template <class Callable, class Ref, class Result, class... Args>
concept ReferableBy = kReferable<Callable, Ref, Result, Args...>;

/// Refers to a callable object, which must outlive every call: take it as a parameter only.
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
 public:
  template <ReferableBy<FunctionRef, Result, Args...> Callable>
  FunctionRef(Callable&& callable) noexcept  // NOLINT: converts as a std::function parameter does
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
        call_(&callThrough<std::remove_reference_t<Callable>>) {}

  Result operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  template <class Callable>
  static Result callThrough(void* object, Args... args) {
    return (*static_cast<Callable*>(object))(std::forward<Args>(args)...);
  }

  void* object_;
  Result (*call_)(void*, Args...);
};

}  // namespace console
