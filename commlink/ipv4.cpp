#include "ipv4.h"

#include <QStringList>

namespace Ipv4 {

bool Parse(const QString &text, std::uint32_t *address)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    std::uint32_t value = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        unsigned int octet = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            octet = octet * 10 + unsigned(c.unicode() - '0');
        }
        if (octet > 255)
            return false;
        value = (value << 8) | octet;
    }
    if (address)
        *address = value;
    return true;
}

QString Format(std::uint32_t address)
{
    return QString::asprintf("%d.%d.%d.%d", Octet(address, 0), Octet(address, 1),
                             Octet(address, 2), Octet(address, 3));
}

bool IsPlausibleUnicast(std::uint32_t address)
{
    const int first = Octet(address, 0);
    return first != 0 && first != 127 && first < 224;
}

} // namespace Ipv4
