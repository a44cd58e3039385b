#pragma once
// Scene objects (nodes and components) and weak references to them. A Ref reads as null once
// its object is destroyed, so a sequence, tween or callback that outlives what it points at
// finds nothing instead of freed memory.
#include <memory>

namespace cardorin {

class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *alive_ = false; }

  const std::shared_ptr<bool>& AliveToken() const { return alive_; }
  void MarkDead() { *alive_ = false; }
  bool Alive() const { return *alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p), token_(p ? p->AliveToken() : nullptr) {}
  template <class U>
  Ref(const Ref<U>& o) : p_(o.Raw()), token_(o.Token()) {}

  T* get() const { return token_ && *token_ ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

  T* Raw() const { return p_; }
  const std::shared_ptr<bool>& Token() const { return token_; }

 private:
  T* p_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace cardorin
