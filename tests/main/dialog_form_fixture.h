#pragma once

#include <gtest/gtest.h>

#include "main/fake_services.h"

inline constexpr const char* kDialogIni = "/opt/vardel/Vardel.ini";

// A TMainForm on fake services that opens its settings dialogs through `Dialogs` and keeps
// its settings in kDialogIni.
template <typename Dialogs>
class DialogFormTest : public ::testing::Test, protected FakeServices {
  protected:
    DialogFormTest() { form.Ini.SetFileName(kDialogIni); }
    MainFormServices WithDialogs() {
        MainFormServices s = Services();
        s.dialogs = &dialogs;
        return s;
    }
    Dialogs dialogs;
    TMainForm form{WithDialogs()};
};
