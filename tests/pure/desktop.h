// Desktops of several monitors for the monitor seam: the first monitor is the primary one.
#pragma once

#include <initializer_list>
#include <vector>

#include "gui/monitors.h"

inline gui::ScreenDesc DesktopOf(const std::vector<gui::Rect>& bounds) {
  gui::ScreenDesc s;
  for (const gui::Rect& b : bounds) {
    gui::MonitorDesc m;
    m.bounds = b;
    m.workArea = b;
    m.primary = s.monitors.empty();
    m.number = static_cast<int>(s.monitors.size());
    s.monitors.push_back(m);
  }
  return s;
}

inline gui::ScreenDesc DesktopOf(std::initializer_list<gui::Rect> bounds) {
  return DesktopOf(std::vector<gui::Rect>(bounds));
}
