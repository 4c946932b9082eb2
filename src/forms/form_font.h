#pragma once

#include <QFont>
#include <QString>

#include "platform/qt/form_setup.h"  // RegisterFormFonts

// The font the forms ask for, its em (the height a form gives) `pixelHeight` pixels. Where the
// family is missing, or has no strike of that em, Arial's metric twin of that size.
QFont FormFont(int pixelHeight, const QString& family = QStringLiteral("MS Sans Serif"));
