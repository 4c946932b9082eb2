#pragma once

#include <QByteArray>
#include <QPixmap>

// The program's own picture, 32 x 32, as its windows, its about box and its icon in the
// notification area show it: rendered at build time from the one icon the desktop shows too.
QByteArray ProgramIconPng();
QPixmap ProgramIconPixmap();
