#pragma once

// The program's version, defined once by the build (the project version in CMakeLists.txt);
// the about box and every tool's --version show it.
inline constexpr const char* kVardelVersion = VARDEL_VERSION;

// The project's web page as the build names it; empty when it names none.
inline constexpr const char* kVardelProjectUrl = VARDEL_PROJECT_URL;
