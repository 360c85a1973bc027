#ifndef COMMFUNCTION_H
#define COMMFUNCTION_H

#include <QMap>
#include <QString>
#include <QVariant>

// Reads the console's key-line configuration file. Only two keys are known: a line holding
// "plugSet" gives the plug-in name and a line holding "lanType" gives the language number;
// the value is the line with every "<key>=" removed and nothing else trimmed. A later line
// replaces an earlier one. A missing or unreadable file gives an empty map and creates nothing;
// so does anything but a regular file, and a file longer than kMaxConfigBytes, which is no
// configuration the console wrote (two short lines) and is not read at all.
constexpr int kMaxConfigBytes = 4096;
QMap<QString, QVariant> getDataMap(QString path);

#endif // COMMFUNCTION_H
