#include "models.h"

namespace fakemodel {
namespace {

constexpr std::uint16_t kInquire = 0x8082;
constexpr std::uint16_t kInquiryEnd = 0x0600;

// Answers the inquiry with its end only: enough for discovery, selection and the sender.
QVector<Reply> minimalReplies(std::uint16_t command, const QByteArray &)
{
    if (command == kInquire)
        return {Reply{kInquiryEnd, QByteArray()}};
    return {};
}

const QVector<Model> &table()
{
    static const QVector<Model> models{
        {QStringLiteral("minimal"), 2, 1, minimalReplies},
        {QStringLiteral("minimal-led"), 10, 1, minimalReplies},
    };
    return models;
}

} // namespace

const Model *find(const QString &name)
{
    for (const Model &m : table()) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

QStringList names()
{
    QStringList out;
    for (const Model &m : table())
        out << m.name;
    return out;
}

} // namespace fakemodel
