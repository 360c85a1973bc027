#!/usr/bin/env python3
"""Writes the seed corpus of the R9555 reply-parser fuzz target into corpus_reply/.

Each file is one input: records of a command word (2 bytes, little-endian) and 32 parameter
bytes. The word 0x030B starts a caption transfer whose record comes from the 32 bytes
(width, height, caption id, bitmap flag, length, offset, output mask)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus_reply")


def rec(cmd, put=None):
    """One record; `put` maps a byte index to a byte, or to (value, width) for a
    little-endian value of 2 or 3 bytes."""
    b = bytearray(32)
    for at, v in (put or {}).items():
        if isinstance(v, tuple):
            value, width = v
            b[at:at + width] = value.to_bytes(width, "little")
        else:
            b[at] = v
    return struct.pack("<H", cmd) + bytes(b)


def transfer(width, height, length, offset=0, mask=0b0101, caption=1, bitmap=1):
    b = struct.pack("<HHBBiiB", width, height, caption, bitmap, length, offset, mask)
    return struct.pack("<H", 0x030B) + b + bytes(32 - len(b))


def answers(length, offset=0):
    """The processor's 0x911 for each block of a transfer from `offset`: the block's head,
    its bit position in bytes 5 to 8 and its length in bytes 9 and 10."""
    out = b""
    while offset < length:
        count = min(1024, length - offset)
        out += rec(0x0911, {5: (offset * 8, 4), 9: (count, 2), 11: int(offset + count >= length)})
        offset += count
    return out


words = {4 + 2 * i: (1000 + i, 2) for i in range(9)}
layer = {1: 3, 2: 7, 3: 5, 4: 1, 5: (10, 2), 13: (1920, 2), 15: (1080, 2), 17: (100, 3),
         23: (1920, 3), 26: (1080, 3)}
caption = {0: 2, 1: 1, 4: 255, 12: (1920, 2), 14: (0, 3), 17: (1016, 3), 20: 1, 23: 1,
           24: (1920, 2), 26: (64, 2)}
ack = rec(0x0911)

seeds = {
    "function_1": rec(0x0901, {1: 1}),
    "function_bad": rec(0x0901, {1: 7}),
    "global": rec(0x0902, {4: 70, 9: 1, 10: 5, 11: 1, 12: (6000, 2), 16: 1, 21: (640, 2)}),
    "output_area": rec(0x0903, {0: 0, 1: 1, 2: (3840, 3), 8: (1920, 2), 31: 2}),
    "output_area_bad_id": rec(0x0903, {0: 1, 31: 4}),
    "resolution_table": rec(0x0904, {**words, 0: 0, 3: 6}),
    "resolution_custom": rec(0x0904, {**words, 0: 1, 3: 20}),
    "resolution_bad_code": rec(0x0904, {0: 0, 3: 21}),
    "layer": rec(0x0905, {**layer, 0: 0}),
    "layer_bad": rec(0x0905, {**layer, 0: 0, 2: 8}),
    "layer_picture": rec(0x0906, {0: 0, 2: 3, 4: 60, 10: 200}),
    "input_settings": rec(0x0907, {31: 5, 1: 2, 2: 1, 7: (640, 2), 16: (1920, 2)}),
    "input_settings_bad": rec(0x0907, {31: 6}),
    "preset_flags": rec(0x0908, {0: 0xC0, 1: 0x30, 19: 0xFF}),
    "nothing_0909": rec(0x0909),
    "input_signal": rec(0x090A, {0: 5, 1: 1, 5: (1920, 2), 9: (1080, 2), 17: (6000, 2)}),
    "input_signal_bad": rec(0x090A, {0: 5, 1: 6}),
    "panel_status": rec(0x090B, {0: 1, 1: 2}),
    "genlock": rec(0x090C, {0: 1, 1: (5000, 2)}),
    "caption": rec(0x090D, caption),
    "caption_bad": rec(0x090D, {0: 4}),
    "reset_done": rec(0x090E),
    "function_done": rec(0x090F),
    "priorities": rec(0x0910, {i: 7 - i for i in range(8)}),
    "ack_without_transfer": ack,
    "versions_m": rec(0xFEDC, {2: 0, 3: (0x0102, 2)}),
    "versions_f": rec(0xFEDC, {2: 1, 3: (0x0A01, 2), 5: (0x0B02, 2), 7: (0x0C03, 2)}),
    "versions_u": rec(0xFEDC, {2: 2, 3: (0x0203, 2)}),
    "versions_bad": rec(0xFEDC, {2: 3}),
    "short_tail": rec(0x0901, {1: 1})[:20],
    # Sequences.
    "switch_then_layers": rec(0x0901, {1: 1}) + b"".join(
        rec(0x0905, {**layer, 0: 1, 2: k}) for k in range(8)) + rec(0x0910, {0: 1}),
    "load_reply_stream": rec(0x0901, {1: 0}) + rec(0x0904, {**words, 0: 0, 3: 4})
        + b"".join(rec(0x0903, {0: 0, 1: 1, 31: k}) for k in range(8))
        + rec(0x0902, {9: 1, 10: 4}) + rec(0x0908, {3: 0xC0}) + rec(0xFEDC, {2: 1}),
    "caption_transfer_2500": rec(0x0901, {1: 1}) + transfer(400, 50, 2500) + answers(2500) + ack
        + answers(2500)[-34:],
    "caption_transfer_600": transfer(80, 60, 600) + answers(600) * 2,
    "caption_transfer_refused": transfer(80, 60, 601) + ack + transfer(0, 60, 1)
        + transfer(80, 60, 600, offset=-1) + transfer(80, 60, 600, bitmap=0) + ack,
    "caption_transfer_restart": transfer(400, 50, 2500) + answers(2500)[:34] + transfer(80, 60, 600)
        + answers(600) * 2,
    # The page sends again while a transfer runs (its cancel first) and the new send is
    # refused: a late answer moves neither transfer.
    "caption_transfer_refused_while_running": transfer(400, 50, 2500) + answers(2500)[:34]
        + transfer(400, 50, 2500, bitmap=0) + ack + ack,
    "function_done_then_short": rec(0x090F) + rec(0x0902)[:30],
}

os.makedirs(OUT, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
print(f"wrote {len(seeds)} inputs to {OUT}")
