#!/usr/bin/env python3
"""Writes the seed corpus of the reply-scanner fuzz target into corpus/.

Each file is one input: a path byte (0 UDP, 1 USB, 2 serial) and the received bytes."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")


def short(cmd, params=b""):
    block = bytes(params[:32]) + b"\x55" * (32 - len(params[:32]))
    f = bytes([0xED, 0xCB, 0x28, 0x38, cmd & 0xFF, cmd >> 8]) + block
    return f + bytes([sum(f) & 0xFF])


def long(cmd, index, payload):
    payload = payload[:1344] + b"\x00" * (1344 - len(payload[:1344]))
    f = bytes([0xD2, 0xE3, 0xF4, 0x05, 0x16, 0x27, 0x38, 0x49, cmd & 0xFF, cmd >> 8, index, 0x55,
               cmd & 0xFF, cmd >> 8]) + payload
    return f + bytes([sum(f) & 0xFF])


def bad(frame):
    return frame[:-1] + bytes([(frame[-1] + 1) & 0xFF])


def answer(cmd, mtype, mid, mac, ip):
    return short(cmd, bytes([mtype, mid, 0]) + bytes(mac) + bytes(ip))


def packed(n):
    return b"".join(short(0x0901, bytes([i])) for i in range(n))


mac = [0x00, 0x11, 0x22, 0x33, 0x44, 0x55]
seeds = {
    "udp_reply": (0, short(0x0901, b"\x01\x02")),
    "udp_two_frames_garbage": (0, b"\x00\xED" + short(0x0901) + b"\x11" + short(0x0902) + b"\xED\xCB"),
    "udp_ack": (0, short(0x0400, b"\xBA\x82\x80")),
    "udp_end_0600": (0, short(0x0600)),
    "udp_end_8083": (0, short(0x8083)),
    "udp_quiet_0500": (0, short(0x0500)),
    "udp_bad_checksum": (0, bad(short(0x0901)) + short(0x0902)),
    "udp_truncated_short": (0, short(0x0901)[:38]),
    "udp_truncated_long": (0, long(0x0402, 2, packed(2))[:1000]),
    "udp_long_0": (0, long(0x0402, 0, packed(34))),
    "udp_long_2": (0, long(0x0402, 2, packed(2))),
    "udp_long_34": (0, long(0x0402, 34, packed(34))),
    "udp_long_35": (0, long(0x0402, 35, packed(34))),
    "udp_long_255": (0, long(0x0402, 255, packed(34))),
    "udp_long_other": (0, long(0x0403, 2, packed(2))),
    "udp_long_bad": (0, bad(long(0x0402, 2, packed(2)))),
    "udp_discovery_answer": (0, answer(0x8080, 2, 1, mac, [10, 77, 0, 50])),
    "udp_discovery_other_net": (0, answer(0x8080, 10, 3, mac, [192, 168, 5, 9])),
    "udp_announce": (0, answer(0x8081, 10, 7, mac, [10, 77, 0, 51])),
    "udp_address_answer": (0, answer(0x8100, 2, 1, mac, [10, 77, 0, 2])),
    "udp_own_discovery": (0, short(0x8080, b"\xFF\x0A\x4D\x00\x01")),
    "usb_reply": (1, short(0x0901) + b"\x00" * 25),
    "usb_discovery_answer": (1, answer(0x8080, 2, 1, mac, [0, 0, 0, 0])[:39]),
    "usb_discovery_with_address": (1, answer(0x8080, 10, 2, mac, [10, 0, 0, 8])),
    "usb_announce": (1, answer(0x8081, 2, 1, mac, [10, 0, 0, 9])),
    "usb_cut": (1, short(0x0901)[:30]),
    "serial_frames": (2, short(0x0901) + bad(short(0x0902))),
}

os.makedirs(OUT, exist_ok=True)
for name, (path, data) in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(bytes([path]) + data)
print(f"wrote {len(seeds)} inputs to {OUT}")
