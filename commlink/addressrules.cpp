/*
 * Parses dotted addresses before testing them, so an unparsable one is never kept; one /24 is
 * compared by dropping each address's low 8 bits.
 */
#include "addressrules.h"

#include "ipv4.h"

AddressTiming AddressTiming::FromSender(const SenderTiming &sender)
{
    AddressTiming t;
    t.onlineMs = int(sender.GiveUpMs());
    return t;
}

namespace AddressRules {

bool SameSubnet(const QString &a, const QString &b)
{
    std::uint32_t x = 0, y = 0;
    return Ipv4::Parse(a, &x) && Ipv4::Parse(b, &y) && (x >> 8) == (y >> 8);
}

bool CanAnswer(std::uint32_t address, std::uint32_t local)
{
    if (!Ipv4::IsPlausibleUnicast(address) || address == local)
        return false;
    const int octet = Ipv4::Octet(address, 3);
    // Outside the console's /24 the octet test is skipped; inside it, an address whose octet 3 is
    // 0 or 255 is refused.
    return (address >> 8) != (local >> 8) || (octet != 0 && octet != 255);
}

bool CanKeep(std::uint32_t address, std::uint32_t local)
{
    return (address >> 8) == (local >> 8) && CanAnswer(address, local);
}

bool CanKeep(const QString &ip, const QString &localIp)
{
    std::uint32_t address = 0, local = 0;
    return Ipv4::Parse(ip, &address) && Ipv4::Parse(localIp, &local) && CanKeep(address, local);
}

} // namespace AddressRules
