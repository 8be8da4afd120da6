// Start-up: refuse a second instance, create the toolbar and the overlay, run the message loop
// until the overlay closes. The dialogs are created when first opened.
#include <windows.h>

#include <memory>

#include "drawing/frm_paint.h"
#include "dialogs/frm_settingstext.h"
#include "drawing/fr_edit.h"
#include "gui/application.h"
#include "shell/frm_main.h"
#include "app/instance_guard.h"
#include "app/settings_store.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InstanceNumber = ProbeInstance();
  if (InstanceNumber != 0) {
    gui::App().ShowMessage(RefusalMessage(InstanceNumber), "Glasswriter", MB_OK);
    return 0;
  }
  try {
    gui::Application& app = gui::App();
    app.title = "Glasswriter";
    app.icon = LoadIconW(GetModuleHandleW(nullptr), L"TRAYICON1");

    auto toolbar = std::make_unique<TMain_Form>();
    // The toolbar's first frame comes before the overlay and the loop: it is what a person
    // waits for, and its hot keys are registered by now.
    toolbar->ShowPainted();
    Paint_Form = &app.CreateForm<TPaint_Form>();  // the first created form: the main form
    Paint_Form->EditFrame->OnTextSettings = EditTextSettings;
    toolbar->KeepAboveOverlay();
    // The loop starts with the main form shown, empty until placed. Never activated here: a
    // window manager that hands the activation back late (Wine's, under load) would raise the
    // overlay over whatever is open by then.
    Paint_Form->ShowInactive();
    SetForegroundWindow(toolbar->Handle());
    app.Run();
    app.DestroyForms();
    toolbar.reset();
  } catch (...) {
    // An error that escapes start-up or the loop ends the program quietly.
    return 1;
  }
  return 0;
}
