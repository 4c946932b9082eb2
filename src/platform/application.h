#pragma once

// The application object's minimise and restore. Every minimise or restore, whoever asks for
// it, is reported through the events, and only an actual change is.
class Application {
  public:
    virtual ~Application() = default;
    // Minimises the application with its windows, then raises OnMinimize; nothing when it is
    // minimised already.
    virtual void Minimize() = 0;
    // Brings the main window back in its normal state, also when it was never shown, then
    // raises OnRestore; nothing unless the application is minimised.
    virtual void Restore() = 0;
    // Makes the application's window the foreground window if it is visible.
    virtual void BringToFront() = 0;
};
