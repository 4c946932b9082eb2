/*
 * Serves one embedded picture as raw file bytes, empty if it cannot be opened, or as a pixmap.
 */
#include "forms/program_icon.h"

#include <QFile>

namespace {

const QString kResource = QStringLiteral(":/vardel/vardel.png");

}  // namespace

QByteArray ProgramIconPng() {
    QFile file(kResource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QPixmap ProgramIconPixmap() {
    return QPixmap(kResource);
}
