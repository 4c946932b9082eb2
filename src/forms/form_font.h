#pragma once

#include <QFont>
#include <QString>

#include "platform/qt/form_setup.h"  // RegisterFormFonts

// The font the forms ask for, at a height in pixels. Where the family is missing, or cannot
// be shown that tall, the substitute is still a sans-serif font of that size.
QFont FormFont(int pixelHeight, const QString& family = QStringLiteral("MS Sans Serif"));
