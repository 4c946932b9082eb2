#pragma once

// Sections and keys of the settings file; the file is shared with earlier versions of the
// program, so these names never change.

inline constexpr const char* kComSettings = "ComSettings";
inline constexpr const char* kTimeSettings = "TimeSettings";
inline constexpr const char* kWindowSettings = "WindowSettings";

inline constexpr const char* kKeyComPort = "Com_Port";
inline constexpr const char* kKeyRtsSet = "Com_RTS_Set";
inline constexpr const char* kKeyDtrSet = "Com_DTR_Set";
inline constexpr const char* kKeyInput = "Com_Input";
inline constexpr const char* kKeyGameport = "Gameport";
inline constexpr const char* kKeyJoystickNr = "JoystickNr";
inline constexpr const char* kKeySummerOffset = "SZ_Versatz";
inline constexpr const char* kKeyWinterOffset = "WZ_Versatz";
inline constexpr const char* kKeyMaxDiff = "Max_Diff";
inline constexpr const char* kKeySetClock = "SystemzeitStellen";
inline constexpr const char* kKeyStartInTray = "InTaskleiste";
inline constexpr const char* kKeyStayOnTop = "StayOnTop";
inline constexpr const char* kKeyDcfTimeOnly = "nur_DCFZeit";
// Read only: written by hand, never by the program.
inline constexpr const char* kKeyReception = "Empfang";
inline constexpr const char* kKeyWinLeft = "WinLeft";
inline constexpr const char* kKeyWinTop = "WinTop";

// The hour offsets are stored with this bias so that the file holds no negative numbers.
inline constexpr int kOffsetBias = 24;
