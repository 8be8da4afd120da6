// The monitor seam: by default the platform answers; tests install a table of monitors.
#pragma once

#include <utility>

#include "gui/monitors.h"

namespace gui {

class MonitorSource {
 public:
  virtual ~MonitorSource() = default;
  virtual ScreenDesc Read() = 0;
};

// Reads the monitors anew from the current source.
ScreenDesc ReadScreen();
// nullptr puts the platform back.
void SetMonitorSource(MonitorSource* source);

// A fixed table, for tests.
class FixedMonitors : public MonitorSource {
 public:
  explicit FixedMonitors(ScreenDesc desc) : desc_(std::move(desc)) {}
  ScreenDesc Read() override { return desc_; }
  ScreenDesc desc_;
};

// Installs a source for the lifetime of the object.
class ScopedMonitorSource {
 public:
  explicit ScopedMonitorSource(MonitorSource& s) { SetMonitorSource(&s); }
  ScopedMonitorSource(const ScopedMonitorSource&) = delete;
  ScopedMonitorSource& operator=(const ScopedMonitorSource&) = delete;
  ~ScopedMonitorSource() { SetMonitorSource(nullptr); }
};

}  // namespace gui
