#include "main/main_form.h"

#include "platform/timer.h"

TMainForm::TMainForm(const MainFormServices& services) : Ini(services.files), svc_(services) {
    // The watchdog ticks once a second from creation on.
    svc_.timer1.OnTimer = [this] { Timer1Timer(); };
    svc_.timer1.SetInterval(1000);
    svc_.timer1.SetEnabled(true);
    // The game port poller waits, disabled, until the game port is chosen as the source.
    svc_.timeGameport.OnTimer = [this] { TimeGameportTimer(); };
    svc_.timeGameport.SetInterval(25);
}
