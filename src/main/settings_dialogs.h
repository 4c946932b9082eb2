#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The ranges of the options dialog's spin edits.
inline constexpr int32_t kOffsetMin = -24;  // SESZ and SEWZ, hours
inline constexpr int32_t kOffsetMax = 24;
inline constexpr int32_t kMaxDiffMin = 0;  // SEMaxDiff, seconds
inline constexpr int32_t kMaxDiffMax = 3600;

// What the options dialog TFZeitoptionen shows and gives back.
struct ZeitoptionenValues {
    int32_t summerOffset = 0;  // SESZ, hours
    int32_t winterOffset = 0;  // SEWZ, hours
    int32_t maxDiff = 0;       // SEMaxDiff, seconds
    bool setClock = true;      // CBSetzen
    bool startInTray = false;  // CBTaskleiste
    bool stayOnTop = false;    // CBStayOnTop
    bool dcfTimeOnly = false;  // CBnur_DCFZeit
};

// The options dialog as MenZeitClick drives it.
class TFZeitoptionenView {
  public:
    virtual ~TFZeitoptionenView() = default;
    // Fills the spin edits, then the check boxes; a number is brought into its spin edit's range.
    virtual void SetValues(const ZeitoptionenValues& values) = 0;
    // What the controls hold now.
    virtual ZeitoptionenValues Values() const = 0;
    // Shows the dialog modally; true when it was closed with "Ok".
    virtual bool ShowModal() = 0;
};

// The interface dialog TCommFrmDCF as MenSchnittstelleClick drives it. A row index of -1
// means no row is selected (for a box that takes typed text: the text names no row).
class TCommFrmDCFView {
  public:
    virtual ~TCommFrmDCFView() = default;
    virtual void SetInputIndex(int row) = 0;  // CBInput
    virtual int InputIndex() const = 0;
    virtual void SetJoyNrIndex(int row) = 0;  // CBJoyNr
    virtual int JoyNrIndex() const = 0;
    virtual void ClearPorts() = 0;  // CBSchnittstelle
    virtual void AddPort(const std::string& row) = 0;
    virtual void SetPortIndex(int row) = 0;
    virtual int PortIndex() const = 0;
    virtual void SetRts(bool ticked) = 0;  // CBRTS
    virtual bool Rts() const = 0;
    virtual void SetDtr(bool ticked) = 0;  // CBDTR
    virtual bool Dtr() const = 0;
    // CBGameport; a change of the tick switches the panels.
    virtual void SetGameport(bool ticked) = 0;
    virtual bool Gameport() const = 0;
    // Shows the dialog modally; true when it was closed with "OK".
    virtual bool ShowModal() = 0;
};

// Makes the settings dialogs; each is freed when its pointer goes.
class SettingsDialogFactory {
  public:
    virtual ~SettingsDialogFactory() = default;
    virtual std::unique_ptr<TFZeitoptionenView> CreateZeitoptionen() = 0;
    virtual std::unique_ptr<TCommFrmDCFView> CreateCommFrmDCF() = 0;
};
