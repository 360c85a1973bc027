#!/usr/bin/env python3
"""Writes the seed corpus of the LED file fuzz target into corpus_file/.

Each file is one input: one byte choosing the record form (0: LED_281 with eight inputs, 1:
with nine inputs, 2: LED_152s, 3: G481, 4: LED_285, 5: LED_335plus_B, 6: LED_256), one byte
choosing the request (0: open with the push, 1: open without it, 2: open after an empty only
project, 3: restore as preset 2, 4: send), then the file's bytes: a big-endian Qt data stream
of the form's record."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus_file")

# layers, presets, inputs, version words stored, genlock words, pictures by input, size
FORMS = {
    0: ("eight", 4, 20, 8, 6, True, False, 902),
    1: ("nine", 4, 20, 9, 6, True, False, 939),
    2: ("152s", 4, 10, 6, 4, False, False, 794),
    3: ("g481", 4, 20, 9, 4, True, False, 931),
    4: ("285", 6, 10, 5, 6, False, False, 959),
    5: ("335", 4, 10, 6, 6, False, False, 802),
    6: ("256", 1, 10, 5, 4, False, True, 660),
}
REQUESTS = {0: "open_push", 1: "open", 2: "open_after_only", 3: "restore", 4: "send"}


def q8(v):
    return struct.pack(">b", ((v + 128) & 0xFF) - 128)


def q32(v):
    return struct.pack(">i", ((v + 2**31) & 0xFFFFFFFF) - 2**31)


def record(form, value):
    """The record of `form` with `value(field, index)` in every field."""
    _, layers, presets, inputs, versions, genlock, by_input, _ = FORMS[form]
    b = bytearray()
    for i in range(layers):
        b += q8(value("on", i)) + q32(value("input", i)) + q8(value("zoom", i))
        for k in range(10):
            b += q32(value("word", i * 10 + k))
        if not by_input:
            b += q32(value("pattern", i)) + q32(value("layer id", i)) + q8(value("on", i))
            for k in range(6):
                b += q32(value("word", k))
            for k in range(18):
                b += q8(value("byte", k))
    for i in range(presets):
        b += q8(value("flag", i))
    for i in range(9):
        b += q32(value("word", i))
    for i in range(inputs):
        b += q32(value("input id", i)) + q8(value("flag", i))
        for k in range(8):
            b += q32(value("word", k))
        if by_input:
            b += q32(value("input id", i)) + q8(value("on", i))
            for k in range(6):
                b += q32(value("word", k))
            for k in range(20):
                b += q8(value("byte", k))
    for i in range(3):
        for k in range(6):
            b += q32(value("caption word", k))
        for k in range(10):
            b += q8(value("byte", k))
        b += q32(value("speed", i)) + q8(value("byte", i))
    b += q32(value("brightness", 0))
    for i in range(versions):
        b += q32(value("word", i))
    b += q8(value("byte", 0))
    if genlock:
        for i in range(4):
            b += q32(value("genlock", i))
    assert len(b) == FORMS[form][7], (form, len(b))
    return bytes(b)


def sample(field, i):
    """A configuration as a processor reports it."""
    return {
        "on": 1, "input": i % 4, "zoom": 0, "pattern": 0, "layer id": i, "flag": i % 2,
        "input id": i, "speed": 2, "brightness": 80, "genlock": i % 3,
        "word": [1920, 1080, 6000, 280, 45, 100, 3840, 2160, 1920, 1080][i % 10],
        "caption word": [0, 0, 1920, 128, 4096, 128][i % 6],
        "byte": (i * 13) % 101,
    }[field]


def hostile(field, i):
    """Ids, inputs and words out of every range: a file written by something else."""
    return {
        "on": 0xFF, "input": [200, -1, 0x7FFFFFFF, 9][i % 4], "zoom": 0x80, "pattern": 70000,
        "layer id": -5, "flag": 0xFF, "input id": [-1, 0x7FFFFFFF, 200, 9, 5][i % 5],
        "speed": -1, "brightness": -1, "genlock": [-7, 2**31 - 1, 3, -1][i % 4],
        "word": [65536, 70000, -1, 0, 0xFFFF][i % 5],
        "caption word": [-1, 2**31 - 1, 65536, 200, 0x7FFF, 0][i % 6],
        "byte": 0xFF - i,
    }[field]


def zero(field, i):
    return 0


def layer_on_input(n):
    """The sample with its first layer on input `n`: at the model's last input a file it
    takes, one past it a file of the right form it refuses."""
    def value(field, i):
        return n if field == "input" and i == 0 else sample(field, i)
    return value


os.makedirs(OUT, exist_ok=True)
for form, spec in FORMS.items():
    name, size = spec[0], spec[7]
    inputs = spec[3]
    whole = {"sample": record(form, sample), "hostile": record(form, hostile),
             "zero": record(form, zero), "last_input": record(form, layer_on_input(inputs - 1)),
             "past_input": record(form, layer_on_input(inputs))}
    seeds = {}
    for kind in ("sample", "hostile"):
        for request in REQUESTS:
            seeds[(kind, request)] = whole[kind]
    seeds[("zero", 0)] = whole["zero"]
    for kind in ("last_input", "past_input"):
        for request in (0, 3, 4):
            seeds[(kind, request)] = whole[kind]
    for request in (1, 3, 4):
        seeds[("short", request)] = whole["sample"][:size - 1]
        seeds[("long", request)] = whole["sample"] + b"\0"
        seeds[("empty", request)] = b""
    for (kind, request), body in seeds.items():
        with open(os.path.join(OUT, f"{kind}_{REQUESTS[request]}_{name}"), "wb") as f:
            f.write(bytes([form, request]) + body)
