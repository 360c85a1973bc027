#ifndef KAVTEST_FAKEMODELS_H
#define KAVTEST_FAKEMODELS_H

// What a fake processor of each model answers. A model is a row of the table in models.cpp:
// its machine type and id, and a maker of its behaviour: the object that turns a request
// (command word, parameter bytes) into the replies it sends after the acknowledgement, and
// that may keep a configuration which the requests change. Later models add rows (and their
// behaviours) there; nothing else changes.

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace fakemodel {

struct Reply {
    std::uint16_t command = 0;
    QByteArray params; // up to 32 bytes; the rest is filled with 0x55
};

class Behaviour
{
public:
    virtual ~Behaviour() = default;
    // A short request's 32 parameter bytes (fewer only from a broken caller: read with care).
    virtual QVector<Reply> repliesTo(std::uint16_t command, const QByteArray &params) = 0;
    // A long request's 1344 payload bytes.
    virtual QVector<Reply> repliesToLong(std::uint16_t command, const QByteArray &payload)
    {
        Q_UNUSED(command)
        Q_UNUSED(payload)
        return {};
    }
    // A control line ("word value") or option of the model's own; false when the word is not
    // one of them. A bad value is reported on stderr and changes nothing.
    virtual bool control(const QByteArray &word, const QByteArray &value)
    {
        Q_UNUSED(word)
        Q_UNUSED(value)
        return false;
    }
    // The command words of the replies the model sends on its own or in answers, which a
    // hostile burst draws from.
    virtual QVector<std::uint16_t> replyWords() const { return {}; }
};

struct Model {
    QString name;
    std::uint8_t machineType = 0;
    std::uint8_t machineId = 0;
    std::function<std::unique_ptr<Behaviour>()> make;
};

// Writes `replies` to `path` as text, one line each: the command as four hex digits, a space
// and the parameters in hex. A model's "dump FILE" control line writes its configuration so,
// as an inquiry reports it, for a test to compare two moments. False (and a line on stderr)
// when the file cannot be written.
inline bool dumpReplies(const QVector<Reply> &replies, const QString &path)
{
    QByteArray text;
    for (const Reply &r : replies)
        text += QByteArray::number(r.command, 16).rightJustified(4, '0') + ' ' + r.params.toHex() + '\n';
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        std::fprintf(stderr, "fake processor: cannot dump the configuration to %s\n", qPrintable(path));
        return false;
    }
    return true;
}

const Model *find(const QString &name);
QStringList names();

} // namespace fakemodel

#endif // KAVTEST_FAKEMODELS_H
