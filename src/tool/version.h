#pragma once

// The program's version, defined once by the build (the project version in CMakeLists.txt);
// the about box and every tool's --version show it.
inline constexpr const char* kVardelVersion = VARDEL_VERSION;
