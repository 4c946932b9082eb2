/*
 * Stands in for the modal settings dialogs, so that a test can play the user without a window. The
 * factory owns one script per kind of dialog and hands each new dialog a pointer to it. ShowModal
 * counts the call, runs the user's edits on the dialog and returns the scripted button. The caller
 * owns the dialog, but the script stays in the factory, which therefore has to outlive the dialogs
 * it made.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main/settings_dialogs.h"

// The options dialog as a test fills it: the user's edits and the closing button are given
// beforehand; what it showed stays readable after it is freed.
struct FakeZeitoptionen : TFZeitoptionenView {
    ZeitoptionenValues values;
    void SetValues(const ZeitoptionenValues& v) override { values = v; }
    ZeitoptionenValues Values() const override { return values; }
    bool ShowModal() override;

    struct Script {
        std::function<void(ZeitoptionenValues&)> user;  // what the user changes
        bool ok = true;
        ZeitoptionenValues shown;
        // Adds up over the dialogs made by one factory, since they share the script.
        int shows = 0;
    };
    // ShowModal follows this without a check, so a dialog built without the factory needs it set
    // first.
    Script* script = nullptr;
};

inline bool FakeZeitoptionen::ShowModal() {
    // Copied before the user's edits run, so it holds what the program filled in; a later show
    // overwrites it.
    script->shown = values;
    ++script->shows;
    if (script->user) {
        script->user(values);
    }
    // The edits stay in values even when ok is false, so a test of cancelling can prove that the
    // caller discards them.
    return script->ok;
}

struct FakeCommFrmDCF : TCommFrmDCFView {
    // -1 means no row is selected, until a setter gives one.
    int input = -1, joyNr = -1, port = -1;
    std::vector<std::string> ports;
    bool rts = false, dtr = false, gameport = false;

    void SetInputIndex(int row) override { input = row; }
    int InputIndex() const override { return input; }
    void SetJoyNrIndex(int row) override { joyNr = row; }
    int JoyNrIndex() const override { return joyNr; }
    void ClearPorts() override {
        ports.clear();
        // The old index would point into rows that are gone, so the selection goes with them.
        port = -1;
    }
    void AddPort(const std::string& row) override { ports.push_back(row); }
    void SetPortIndex(int row) override { port = row; }
    int PortIndex() const override { return port; }
    void SetRts(bool t) override { rts = t; }
    bool Rts() const override { return rts; }
    void SetDtr(bool t) override { dtr = t; }
    bool Dtr() const override { return dtr; }
    void SetGameport(bool t) override { gameport = t; }
    bool Gameport() const override { return gameport; }
    bool ShowModal() override;

    struct Script {
        // Gets the whole dialog, so a test can check the port rows in here, before the dialog is
        // freed.
        std::function<void(FakeCommFrmDCF&)> user;  // sees the dialog as shown, then edits it
        bool ok = true;
        int shows = 0;
    };
    Script* script = nullptr;
};

inline bool FakeCommFrmDCF::ShowModal() {
    ++script->shows;
    if (script->user) {
        script->user(*this);
    }
    return script->ok;
}

struct FakeSettingsDialogs : SettingsDialogFactory {
    FakeZeitoptionen::Script zeit;
    FakeCommFrmDCF::Script dcf;
    std::unique_ptr<TFZeitoptionenView> CreateZeitoptionen() override {
        auto dialog = std::make_unique<FakeZeitoptionen>();
        dialog->script = &zeit;
        return dialog;
    }
    std::unique_ptr<TCommFrmDCFView> CreateCommFrmDCF() override {
        auto dialog = std::make_unique<FakeCommFrmDCF>();
        dialog->script = &dcf;
        return dialog;
    }
};
