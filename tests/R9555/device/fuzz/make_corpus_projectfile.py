#!/usr/bin/env python3
"""Writes the seed corpus of the project file fuzz target into corpus_projectfile/.

Each file is one project file as it would lie on disk: 2415 big-endian bytes, or a broken
variant of one."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus_projectfile")

SIZE = 2415
FUNCTION = 1400                      # CurrentFpgaFuncPos, 32 bits
RESOLUTION = {0: 648, 1: 1256}       # resolution code of each function set, 32 bits
LAYER0 = {0: 168, 1: 692 + 84}       # first layer record of each function set


def block(function, code=6):
    b = bytearray(SIZE)
    struct.pack_into(">I", b, FUNCTION, function)
    struct.pack_into(">I", b, RESOLUTION[0], code)
    struct.pack_into(">I", b, RESOLUTION[1], code)
    return b


def with_layers(function):
    b = block(function, 13)
    for k in range(8):
        at = LAYER0[function] + 60 * k
        b[at] = 1                                        # on
        struct.pack_into(">I", b, at + 1, k + 20)        # port code beyond the table
        struct.pack_into(">H", b, at + 28, 0xFFFF - k)   # x, "negative"
    return b


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "function0_zero": block(0),
        "function1_layers": with_layers(1),
        "function0_layers": with_layers(0),
        "truncated": block(0)[:-1],
        "oversized": block(1) + b"\x00",
        "function2": block(2),
        "resolution21": block(1, 21),
        "all_ff": bytearray(b"\xff" * SIZE),
        "empty": bytearray(),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes(data))


if __name__ == "__main__":
    main()
