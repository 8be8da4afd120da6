// Started by test_dpi at another screen resolution: tells its parent once it has read the
// resolution (so the parent can put the prefix back at once), then writes one "name value"
// line per measure of dpi_measure.h to its standard output.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dpi_measure.h"
#include "gui/application.h"
#include "gui/form.h"

int main(int argc, char** argv) {
  const int ppi = gui::ScreenPixelsPerInch();
  if (argc > 1) {
    if (HANDLE read = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1])) {
      SetEvent(read);
      CloseHandle(read);
    }
  }
  // No message box in a process that nobody looks at.
  gui::App().onException = [](const std::string& what) {
    std::printf("error %s\n", what.c_str());
    std::fflush(stdout);
    std::exit(3);
  };
  std::printf("ppi %d\n", ppi);
  for (const auto& [name, value] : MeasureWindows()) std::printf("%s %d\n", name.c_str(), value);
  std::fflush(stdout);
  return 0;
}
