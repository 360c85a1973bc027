/*
 * Converts between dotted IPv4 text and a 32-bit number whose first octet is in the top byte, and
 * screens addresses for unicast use.
 */
#include "ipv4.h"

namespace Ipv4 {

bool Parse(const QString &text, std::uint32_t *address)
{
    // One pass, nothing allocated: every datagram's source is read through here.
    std::uint32_t value = 0;
    unsigned int octet = 0;
    int digits = 0;
    int parts = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            // A dot with no digits before it, or a fourth dot, fails; each dot shifts the finished
            // octet into the value.
            if (digits == 0 || ++parts > 3)
                return false;
            value = (value << 8) | octet;
            octet = 0;
            digits = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++digits > 3)
            return false;
        octet = octet * 10 + unsigned(c.unicode() - '0');
        // This is checked after each digit, so 256 fails at its last digit.
        if (octet > 255)
            return false;
    }
    // Exactly three dots and at least one digit after the last are required, so 1.2.3 and 1.2.3.4.
    // both fail.
    if (digits == 0 || parts != 3)
        return false;
    if (address)
        *address = (value << 8) | octet;
    return true;
}

QString Format(std::uint32_t address)
{
    char text[16];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const int octet = Octet(address, i);
        if (octet >= 100)
            text[n++] = char('0' + octet / 100);
        if (octet >= 10)
            text[n++] = char('0' + octet / 10 % 10);
        text[n++] = char('0' + octet % 10);
        if (i < 3)
            text[n++] = '.';
    }
    return QString::fromLatin1(text, n);
}

bool IsPlausibleUnicast(std::uint32_t address)
{
    const int first = Octet(address, 0);
    return first != 0 && first != 127 && first < 224;
}

} // namespace Ipv4
