#include "commfunction.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

QMap<QString, QVariant> getDataMap(QString path)
{
    QMap<QString, QVariant> map;
    qDebug() << "filePath" << path;

    // Read-only: a first start must not leave an empty file behind, and a read-only
    // installation must still be readable.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return map;

    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        QString line = in.readLine();
        qDebug() << "lineStr" << line;
        if (line.contains(QLatin1String("plugSet"))) {
            line.remove(QLatin1String("plugSet="));
            map.insert(QStringLiteral("plugSet"), line);
        }
        if (line.contains(QLatin1String("lanType"))) {
            line.remove(QLatin1String("lanType="));
            map.insert(QStringLiteral("lanType"), line);
        }
    }
    return map;
}
