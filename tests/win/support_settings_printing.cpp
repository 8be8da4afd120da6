/*
 * Writes settings records as brace-enclosed lists of named fields; GoogleTest finds the PrintTo
 * overloads when an assertion on such a record fails. The stream operators for points and
 * rectangles are local to this unit and serve those lists.
 */
#include "settings_printing.h"

namespace {

std::ostream& operator<<(std::ostream& os, const gui::Point& p) {
  return os << '(' << p.x << ", " << p.y << ')';
}

std::ostream& operator<<(std::ostream& os, const gui::Rect& r) {
  return os << '[' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ']';
}

}  // namespace

// std::hex stays in force on the stream, so std::dec has to follow the colour or the coordinates
// after it would print in hexadecimal.
void PrintTo(const TCanvasProperties& c, std::ostream* os) {
  *os << "{cpDeskPaintType " << c.cpDeskPaintType << ", cpPenWidth " << c.cpPenWidth
      << ", cpPenColor 0x" << std::hex << c.cpPenColor << std::dec << ", cpLastPoint "
      << c.cpLastPoint << ", cpStartPoint " << c.cpStartPoint << ", cpMonitorRect "
      << c.cpMonitorRect << ", cpFill " << c.cpFill << ", cpMonitor " << c.cpMonitor << '}';
}

// One std::hex covers the three colours in a row. The quotes make empty texts and trailing spaces
// visible.
void PrintTo(const TEditPrperties& e, std::ostream* os) {
  *os << "{epLeft " << e.epLeft << ", epTop " << e.epTop << ", epText \"" << e.epText
      << "\", epColor 0x" << std::hex << e.epColor << ", epBkgndColor 0x" << e.epBkgndColor
      << ", epShadowColor 0x" << e.epShadowColor << std::dec << ", epBkgnd " << e.epBkgnd
      << ", epFontName \"" << e.epFontName << "\", epBold " << e.epBold << ", epShadow "
      << e.epShadow << ", epFontSize " << e.epFontSize << ", epShadowDist " << e.epShadowDist
      << '}';
}
