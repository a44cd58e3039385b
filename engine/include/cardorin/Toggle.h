#pragma once
// A two-state switch: its `graphic` shows while on.
#include <functional>

#include "cardorin/Graphic.h"
#include "cardorin/Selectable.h"

namespace cardorin {

class Toggle : public Selectable {
 public:
  Graphic* graphic = nullptr;
  std::function<void(bool)> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies when it changes
  void SetIsOnWithoutNotify(bool on);
  void OnTap() override { SetIsOn(!isOn_); }
  void Start() override { Apply(); }

 private:
  void Apply();
  bool isOn_ = true;
};

}  // namespace cardorin
