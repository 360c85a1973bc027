#ifndef KAVTEST_FAKEMODELS_H
#define KAVTEST_FAKEMODELS_H

// What a fake processor of each model answers. A model is a row of the table in models.cpp:
// its machine type and id, and a function from a request (command word, 32 parameter bytes)
// to the replies it sends after the acknowledgement. Later models add rows (and their reply
// functions) there; nothing else changes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>

namespace fakemodel {

struct Reply {
    std::uint16_t command = 0;
    QByteArray params; // up to 32 bytes; the rest is filled with 0x55
};

struct Model {
    QString name;
    std::uint8_t machineType = 0;
    std::uint8_t machineId = 0;
    std::function<QVector<Reply>(std::uint16_t command, const QByteArray &params)> repliesTo;
};

const Model *find(const QString &name);
QStringList names();

} // namespace fakemodel

#endif // KAVTEST_FAKEMODELS_H
