/*
 * Builds a fixed table of fake processor models, each with a name, machine type, machine id and a
 * factory for its behaviour, and lets callers look a row up by name or list all names. Six rows
 * build the LED engine for a given family, and two share a behaviour that only ends an inquiry.
 * The table is built on first use and lives until exit, so pointers returned by find stay valid.
 */
#include "models.h"

#include "ledmodel.h"
#include "r9555model.h"

namespace fakemodel {
namespace {

constexpr std::uint16_t kInquire = 0x8082;
constexpr std::uint16_t kInquiryEnd = 0x0600;

// Answers the inquiry with its end only: enough for discovery, selection and the sender.
class Minimal : public Behaviour
{
public:
    QVector<Reply> repliesTo(std::uint16_t command, const QByteArray &) override
    {
        // Every other command, whatever its parameters, gets an empty reply list.
        if (command == kInquire)
            return {Reply{kInquiryEnd, QByteArray()}};
        return {};
    }
};

std::unique_ptr<Behaviour> makeMinimal()
{
    return std::make_unique<Minimal>();
}

std::unique_ptr<Behaviour> makeR9555()
{
    return std::make_unique<r9555::Device>();
}

// The LED engine with the family of the model.
std::unique_ptr<Behaviour> makeLed281()
{
    return std::make_unique<led::Device>(led::led281());
}

std::unique_ptr<Behaviour> makeLedNineInputs()
{
    return std::make_unique<led::Device>(led::led281Nine());
}

std::unique_ptr<Behaviour> makeLed152s()
{
    return std::make_unique<led::Device>(led::led152s());
}

std::unique_ptr<Behaviour> makeLedG481()
{
    return std::make_unique<led::Device>(led::ledG481());
}

std::unique_ptr<Behaviour> makeLed285()
{
    return std::make_unique<led::Device>(led::led285());
}

std::unique_ptr<Behaviour> makeLed256()
{
    return std::make_unique<led::Device>(led::led256());
}

const QVector<Model> &table()
{
    // Built once on the first call. The minimal and minimal-led rows share a behaviour and differ
    // only in machine type, 2 versus 10.
    static const QVector<Model> models{
        {QStringLiteral("minimal"), 2, 1, makeMinimal},
        {QStringLiteral("minimal-led"), 10, 1, makeMinimal},
        {QStringLiteral("r9555"), 2, 15, makeR9555},
        {QStringLiteral("led281"), 10, 23, makeLed281},
        {QStringLiteral("led281-nine"), 10, 34, makeLedNineInputs},
        {QStringLiteral("led152s"), 10, 6, makeLed152s},
        {QStringLiteral("ledg481"), 10, 16, makeLedG481},
        {QStringLiteral("led285"), 10, 21, makeLed285},
        {QStringLiteral("led256"), 10, 30, makeLed256},
    };
    return models;
}

} // namespace

const Model *find(const QString &name)
{
    // Names in the table are distinct, so the first match is the only one, and an unknown name
    // yields nullptr, which callers must check.
    for (const Model &m : table()) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

QStringList names()
{
    QStringList out;
    // Names come out in table order.
    for (const Model &m : table())
        out << m.name;
    return out;
}

} // namespace fakemodel
