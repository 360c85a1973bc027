#!/usr/bin/env python3
"""Writes the seed corpus of the LED reply-parser fuzz target into corpus_reply/.

Each file is one input: one byte choosing the device (0: LED_281 with eight inputs, 1: with
nine inputs, 2: LED_152s, 3: G481, 4: LED_285 of id 21, 5: of id 36, 6: LED_256), then
records of a command word (2 bytes, little-endian) and 32 parameter bytes. The word 0x0408
starts a caption transfer whose record comes from the 32 bytes (slot, 2-byte length, 0xFF in
byte 3 to count the length up from one past the largest plane, flags: bit 0 a plane is given,
bit 1 the length is negative)."""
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


LARGEST_PLANE = 255 * 4096


def transfer(slot, length, flags=1):
    if length > LARGEST_PLANE:
        return rec(0x0408, {0: slot, 1: (length - LARGEST_PLANE - 1, 2), 3: 0xFF, 4: flags})
    return rec(0x0408, {0: slot, 1: (length, 2), 4: flags})


def ack(slot, block, chunk):
    return rec(0x1F, {0: slot, 1: block, 2: chunk})


window = {0: 1, 1: 0, 2: 1, 3: 4, 4: (0x2064, 2), 6: (0x2000, 2), 8: (1920, 2), 10: (1080, 2),
          12: 1, 21: (1920, 2), 23: (1080, 2), 25: 2}
picture = {0: 2, 1: 1, **{11 + k: 10 * k for k in range(9)}}
signal = {0: 2, 1: 1, 2: (1920, 2), 4: (1080, 2), 6: (6000, 2), 8: 4}
caption = {0: 1, 1: 2, 2: 1, 3: 3, 4: 255, 12: (100, 2), 16: (1920, 2), 20: (512, 2), 24: 2}
chunks_5000 = [ack(1, b, c) for b, c in ((0, 0), (0, 1), (0, 2), (0, 3), (1, 0), (1, 0))]

seeds = {
    "layer_window": rec(0x661, window),
    "layer_window_bad": rec(0x661, {**window, 0: 4}),
    "layer_picture": rec(0x661, picture),
    "layer_other_report": rec(0x661, {0: 0, 1: 2}),
    "mosaic": rec(0x637, {0: 3, 1: 1, 2: (1920, 2), 10: (3840, 2)}),
    "mosaic_bad": rec(0x637, {0: 255}),
    "input_signal": rec(0x613, signal),
    "input_signal_hidden": rec(0x613, {**signal, 8: 13}),
    "input_signal_8": rec(0x613, {**signal, 0: 8}),
    "input_signal_bad_kind": rec(0x613, {**signal, 8: 200}),
    "input_edid": rec(0x619, {0: 3, 1: (3840, 2), 3: (2160, 2), 5: (6000, 2)}),
    "input_edid_none": rec(0x619, {0: 200}),
    "input_crop": rec(0x632, {0: 7, 1: 5, 2: 1, 3: (10, 2), 7: (1280, 2)}),
    "input_crop_bad": rec(0x632, {0: 7, 1: 9}),
    "output_words": rec(0x631, {0: (1920, 2), 2: (1080, 2), 4: (6000, 2)}),
    "preset_flags": rec(0x604, {0: 1, 5: 9, 19: 255}),
    "preset_load_fail": rec(0x286, {0: 4, 31: 1}),
    "caption_slot": rec(0x21, caption),
    "caption_slot_bad": rec(0x21, {**caption, 1: 3}),
    "versions": rec(0x109, {0: 1, 8: 0xEE, 10: 5}),
    "genlock": rec(0x111, {0: 2, 1: 1, 2: 1, 3: (5994, 2)}),
    "settings": rec(0x108, {0: 80}) + rec(0x636, {0: 1}) + rec(0x29D, {0: 1, 1: 1, 2: (3, 2), 4: 1}),
    "ping": rec(0x500),
    "unknown": rec(0x777, {0: 1}),
    "ack_without_transfer": ack(0, 0, 0),
    "transfer_600": transfer(0, 600) + ack(0, 0, 0) + ack(0, 0, 0),
    "transfer_5000": transfer(1, 5000) + b"".join(chunks_5000),
    "transfer_refused": transfer(3, 600) + transfer(0, 0) + transfer(0, 600, 0) + transfer(0, 600, 3),
    "transfer_restart": transfer(0, 5000) + ack(0, 0, 0) + transfer(2, 2000) + ack(0, 0, 1) + ack(2, 0, 0),
    "transfer_large": transfer(1, LARGEST_PLANE + 1),
    # An LED_152s input report carries the input's group in byte 8.
    "input_groups": rec(0x613, {**signal, 8: 1}) + rec(0x613, {**signal, 0: 3, 8: 1})
    + rec(0x613, {**signal, 0: 5, 8: 0xFF}),
    "input_signal_6": rec(0x613, {**signal, 0: 6}),
    "mosaic_size_first": rec(0x637, {0: 1, 1: 1, 2: (1920, 2), 4: (1080, 2), 10: (3840, 2)}),
    # Six layers: layers 1, 2 and 5 on input 2, which then reports 3840 wide.
    "wide_input": rec(0x661, {**window, 0: 1, 3: 2}) + rec(0x661, {**window, 0: 2, 3: 2})
    + rec(0x661, {**window, 0: 5, 3: 2}) + rec(0x613, {**signal, 2: (3840, 2), 8: 0xFF}),
    "layer_window_6": rec(0x661, {**window, 0: 5}) + rec(0x661, {**window, 0: 6}),
    # LED_256: the window and picture of inputs 4 and 5 (one past the last), an EDID report
    # with its info byte.
    "input_window_edge": rec(0x661, {0: 4, 1: 0, 2: 1, 3: (16, 2), 7: (1280, 2), 11: (1920, 2),
                                     20: 50, 21: 40, 25: 7})
    + rec(0x661, {0: 5, 1: 0, 2: 1}),
    "input_edid_info": rec(0x619, {0: 1, 1: (1920, 2), 3: (1080, 2), 5: (6000, 2), 31: 3}),
}

DEVICES = {0: "eight", 1: "nine", 2: "152s", 3: "g481", 4: "285_21", 5: "285_36", 6: "256"}

os.makedirs(OUT, exist_ok=True)
for name, body in seeds.items():
    for device, suffix in DEVICES.items():
        with open(os.path.join(OUT, f"{name}_{suffix}"), "wb") as f:
            f.write(bytes([device]) + body)
