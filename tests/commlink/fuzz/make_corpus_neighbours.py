#!/usr/bin/env python3
"""Writes the seed corpus of the neighbour-table fuzz target (fuzz_neighbours.cpp) into
corpus_neighbours/.

Each file is one input: the address asked (four bytes, first octet first) and the table's text
as Linux writes /proc/net/arp."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus_neighbours")

HEADER = b"IP address       HW type     Flags       HW address            Mask     Device\n"
MAC = b"02:4b:41:56:00:32"
NO_MAC = b"00:00:00:00:00:00"


def entry(ip, flags, mac, device=b"kavc12345"):
    return (ip.ljust(17) + b"0x1".ljust(12) + flags.ljust(12) + mac.ljust(22) + b"*".ljust(9)
            + device + b"\n")


def asked(a, b, c, d):
    return bytes([a, b, c, d])


AT = asked(10, 77, 0, 50)
seeds = {
    "header_only": AT + HEADER,
    "resolved": AT + HEADER + entry(b"10.77.0.1", b"0x2", MAC) + entry(b"10.77.0.50", b"0x2", MAC),
    "incomplete": AT + HEADER + entry(b"10.77.0.50", b"0x0", NO_MAC),
    "permanent": AT + HEADER + entry(b"10.77.0.50", b"0x6", MAC),
    "other_address": AT + HEADER + entry(b"10.77.0.5", b"0x2", MAC) + entry(b"10.77.0.500", b"0x2", MAC),
    "crlf": AT + (HEADER + entry(b"10.77.0.50", b"0x2", MAC)).replace(b"\n", b"\r\n"),
    "blanks": AT + HEADER + b"  10.77.0.50\t0x1  0x2\t\t" + MAC + b"  *  eth0  \n\n",
    "malformed": AT + HEADER + b"10.77.0.50 0x1 0x2\n10.77.0.50 0x1 0xzz " + MAC + b" * eth0\n"
    + b"10.77.0.256 0x1 0x2 " + MAC + b" * eth0\n",
    "no_line_end": AT + HEADER + entry(b"10.77.0.50", b"0x2", MAC)[:-1],
    "many": AT + HEADER + b"".join(entry(b"10.77.%d.%d" % (i // 250, i % 250 + 1), b"0x2", MAC)
                                   for i in range(400)),
}

os.makedirs(OUT, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
print(f"wrote {len(seeds)} inputs to {OUT}")
