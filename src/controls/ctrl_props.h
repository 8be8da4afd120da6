// Property groups of the program's own controls: each group tells its owner of a change
// through OnChange, and only when a value really changes.
#pragma once

#include <cstdint>
#include <functional>

#include "controls/gengraf.h"

namespace controls {

using gengraf::TGradStyle;
using gengraf::TPanelShape;
using gui::Color;
using gui::Rect;
using namespace gengraf;  // the gs* and ps* values

// Stored as ordinals: keep the order.
enum TFillKind : std::int32_t { fkNone, fkGrad, fkSym };
enum TBevelStyle : std::int32_t { bsNone, bsRaised, bsLowered };
enum TCaptionAlignment : std::int32_t { caLeft, caRight, caCenter, caCustom };
enum TCaptionStyle : std::int32_t { cdVertical, cdHorizontal };
enum TCaptionVertAlign : std::int32_t { cvTop, cvBottom, cvMiddle, cvCustom };

class TPropGroup {
 public:
  TPropGroup() = default;
  TPropGroup(const TPropGroup&) = delete;
  TPropGroup& operator=(const TPropGroup&) = delete;
  virtual ~TPropGroup() = default;

  std::function<void(TPropGroup& sender)> OnChange;
  void Changed() {
    if (OnChange) OnChange(*this);
  }
};

// One value of a group. Assigning stores it (after the optional adjustment) and tells the
// group, unless the value is the one already stored or the property is silent.
template <class T>
class Prop {
 public:
  using Adjust = T (*)(T);
  Prop(TPropGroup& group, T initial, Adjust adjust = nullptr, bool notify = true)
      : group_(group), value_(initial), adjust_(adjust), notify_(notify) {}
  Prop(const Prop&) = delete;

  operator T() const { return value_; }
  T get() const { return value_; }
  Prop& operator=(T v) {
    if (adjust_) v = adjust_(v);
    if (v == value_) return *this;
    value_ = v;
    if (notify_) group_.Changed();
    return *this;
  }
  Prop& operator=(const Prop& other) { return *this = other.get(); }

 private:
  TPropGroup& group_;
  T value_;
  Adjust adjust_;
  bool notify_;
};

}  // namespace controls
