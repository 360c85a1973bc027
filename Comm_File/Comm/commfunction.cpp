#include "commfunction.h"

#include <QDebug>
#include <QTextStream>

#include "filestore.h"

QMap<QString, QVariant> getDataMap(QString path)
{
    QMap<QString, QVariant> map;
    qDebug() << "filePath" << path;

    // Through the file store, read-only: a first start leaves no empty file behind, a
    // read-only installation is still read, and a pipe or device of that name is no file to
    // wait on.
    const FileStore::ReadResult read = FileStore::Read(path, kMaxConfigBytes);
    if (read.status != FileStore::ReadStatus::Ok)
        return map;
    if (read.bytes.size() > kMaxConfigBytes) {
        qDebug() << "config file longer than" << kMaxConfigBytes << "bytes, not read:" << path;
        return map;
    }

    QByteArray bytes = read.bytes;
    QTextStream in(&bytes, QIODevice::ReadOnly);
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
