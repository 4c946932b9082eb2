/*
 * Answers with a path that the test can overwrite beforehand.
 */
#pragma once

#include <string>

#include "platform/module_path.h"

class FakeModulePath : public ModulePath {
  public:
    std::string path = "/opt/vardel/vardel";
    std::string ExecutablePath() override { return path; }
};
