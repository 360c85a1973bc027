#!/usr/bin/env python3
"""Writes the seed corpus of the hub fuzz target (fuzz_hub.cpp) into corpus_hub/.

Each file is a small program: one byte per operation, in the order of kOps in fuzz_hub.cpp,
followed by the bytes that operation reads. The helpers below name them. Inputs the fuzzer found
that once broke what must hold are kept beside these, named found_*, and left alone here."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus_hub")

# The first index of each operation in kOps.
OPS = {"announce": 0, "discover": 3, "address_answer": 5, "ack": 7, "end": 10, "reply": 11,
       "raw": 12, "burst": 13, "flood": 15, "usb": 16, "command": 17, "inquiry": 20, "long": 21,
       "beat": 22, "clock": 23, "tick": 25, "check": 28, "retry": 29, "owed": 30, "search": 31, "verify": 27,
       "neighbour": 2}


def at(octet):
    """An address byte naming 10.77.0.<octet>, octet 2 to 25."""
    assert 2 <= octet <= 25
    return (octet - 2) << 3


SPECIAL = {0: 0, 1: 1, 5: 2, 200: 3, 255: 4, 254: 5, 253: 6, 20: 7}


def special(octet):
    """10.77.0.<octet> for the console's and the subnet's own addresses and a few others."""
    return SPECIAL[octet] << 3 | 5


def outside(i):
    """192.168.5.9 (0), 10.77.1.7 (1), ... as listed in AddressOf."""
    return i << 3 | 6


def told(i):
    """The i-th address a processor is told to be at now, by address."""
    return (i << 1) << 3 | 7


def moved(i):
    """The address of the i-th most recent address command."""
    return ((i << 1) | 1) << 3 | 7


def typed(kind=2, ident=1):
    return {2: 0, 10: 1, 11: 2}[kind] | ident << 2


def announce(mac, addr, kind=2, from_named=True, source=0):
    return [OPS["announce"], typed(kind), mac, addr, 1 if from_named else source << 2]


def discover(mac, addr, kind=2, from_named=True, source=0):
    return [OPS["discover"], typed(kind), mac, addr, 1 if from_named else source << 1]


def confirm(newest=0, source=0):
    return [OPS["address_answer"], newest << 1 | 1, source]


def ack(which, other=None, damaged=False):
    flags = (2 if damaged else 0) | (1 | other << 2 if other is not None else 0)
    return [OPS["ack"], which, flags]


def end(told_index=0, second=False):
    return [OPS["end"], (told_index << 1) << 3 | (1 if second else 0)]


def command(target):
    return [OPS["command"], target]


def inquiry(target):
    return [OPS["inquiry"], target]


def beat(target):
    return [OPS["beat"], target]


def long(target, index=1):
    return [OPS["long"], target, index]


def clock(ms, timers=True):
    assert ms % 120 == 0 and ms // 120 < 128
    return [OPS["clock"], ms // 120 | (0x80 if timers else 0)]


def tick(n=1):
    return [OPS["tick"], n - 1]


def flood(count, mac_base, first, same_address=True, from_first=True, kind=10, answers=False):
    """Announcements, or with `answers` discovery answers, of `count` new processors."""
    assert 1 <= count <= 256
    how = (1 if same_address else 0) | (2 if kind == 2 else 0) | (4 if answers else 0)
    how |= 8 if from_first else 0
    how |= 0x80 if count > 32 else 0
    return [OPS["flood"], 0, mac_base >> 8, mac_base & 0xFF, count - 1, how, first]


def burst(source, frames, packed=False):
    return [OPS["burst"], source, (len(frames) - 1) | (8 if packed else 0)] + [b for f in frames for b in f]


def usb_announce(mac, addr):
    return [OPS["usb"], 1, typed(), mac, addr]


def usb_ack(which):
    return [OPS["usb"], 2, which]


def search(console):
    return [OPS["search"], console]


def neighbour(addr, link):
    """The neighbour entry for an address names link 02-00-00-00-00-<link> (1 to 3), the link
    its processor answered from (4), or nothing (0)."""
    return [OPS["neighbour"], addr, link]


CHECK = [OPS["check"]]
RETRY = [OPS["retry"]]
OWED = [OPS["owed"]]
VERIFY = [OPS["verify"]]

two = announce(1, at(2)) + announce(2, at(3)) + CHECK
seeds = {
    # Two processors, a command to each, both acknowledged.
    "two_processors": two + command(0) + command(1) + tick(4) + ack(0) + ack(1) + tick(4)
    + beat(0) + tick(2) + ack(0),
    # The processor at .3 restarts at .2 with three commands waiting for the one there, which is
    # moved, confirms, and has its commands follow it in order.
    "restart_at_anothers_address": two + command(0) + command(0) + command(0) + tick(2)
    + announce(2, at(2)) + tick(2) + confirm(0) + tick(2) + ack(1) + tick(2) + ack(1) + tick(2)
    + ack(1) + tick(2),
    # A processor outside the subnet is moved, never confirms, is given up, then confirms late.
    "move_never_confirmed": announce(1, outside(0), from_named=False, source=0) + CHECK
    + clock(3000) + clock(3000) + clock(3000) + clock(3000) + RETRY + confirm(0) + CHECK,
    # Sixty processors announced at one address in one datagram, from that address.
    "flood_one_address": announce(1, at(4)) + command(0) + tick() + flood(60, 0x100, at(4))
    + CHECK + tick(4) + ack(0) + clock(3000),
    # A USB processor beside a networked one: a USB acknowledgement releases nothing.
    "usb_beside_network": announce(1, at(2)) + CHECK + command(0) + tick() + usb_announce(3, at(5))
    + usb_ack(0) + tick() + ack(0),
    # An acknowledgement from the other processor releases nothing; its own does.
    "cross_lane_ack": two + command(0) + command(1) + tick(2) + ack(0, other=told(1))
    + ack(0, damaged=True) + ack(0) + tick(2),
    # A processor that never acknowledges: its command goes again every 3 s, three times, and is
    # given up with the one waiting behind it; a command queued afterwards goes. The clock moves
    # in half periods.
    "resends_then_time_out": two + command(0) + command(0) + tick() + clock(1560) * 9
    + command(0) + tick(),
    # Frames set aside for a processor that lost its address and is not found again.
    "parked_expiry": two + command(0) + command(0) + tick() + announce(2, at(2))
    + clock(6000) + clock(7200) + confirm(0) + tick(2),
    # Inquiries through the gate, an end from another processor, the owed inquiry.
    "inquiry_gate": two + inquiry(0) + tick() + inquiry(0) + ack(0) + end(1) + inquiry(0)
    + end(0) + tick() + clock(600, timers=False) + OWED + tick() + ack(0),
    # A new search on another subnet: every processor is moved into it.
    "new_search_other_subnet": two + command(0) + tick() + search(3) + announce(1, at(2))
    + announce(2, at(3)) + confirm(0) + confirm(1) + tick(2) + long(0) + tick(2) + ack(1),
    # Commands wait for a processor at .2 and at .3, where none is now; the processor comes to
    # .3 and both go there, in the order queued.
    "frames_join_at_address": announce(1, at(2)) + announce(2, at(3)) + announce(2, at(4))
    + command(0) + command(0) + command(0xC1) + command(0xC1) + announce(1, at(3))
    + tick() + ack(0) + tick() + ack(0) + tick() + ack(0) + tick() + ack(0) + tick(),
    # Frames from a processor in one datagram and packed in a long reply.
    "packed_burst": two + command(0) + tick() + burst(at(2), [[0, typed(), 4, at(6)], [4, 0], [6]], packed=True)
    + burst(at(2), [[2, typed(10), 5, special(255)], [3, 1]]) + CHECK + tick(2),
    # Another host announces itself with the MAC of the processor on line at .2; .2 still
    # answers for it, so it stays, and its command goes there.
    "impostor_answered": two + command(0) + tick() + announce(1, at(9)) + discover(1, at(2))
    + VERIFY + tick(2) + ack(0) + tick(),
    # The same, and .2 stays silent: the processor is taken to have moved to .9.
    "impostor_unanswered": two + announce(1, at(9)) + clock(3000) + VERIFY + command(1) + tick()
    + ack(0),
    # The console at .5 and a processor on every other address of the subnet: the one at .5
    # has nowhere to go and is listed at no address.
    "full_subnet": search(1) + flood(253, 0x200, at(2), same_address=False, answers=True) + CHECK
    + command(3) + tick() + ack(0),
    # A processor announced from another subnet's address is moved into the console's; it never
    # confirms, the address command goes three times and the move is given up; it confirms late.
    "move_given_up": announce(1, outside(0)) + clock(1200) + clock(3000) + clock(3000)
    + clock(3000) + clock(3000) + confirm(0) + CHECK + command(0) + tick(),
    # 256 processors answer the search from another subnet: 253 are listed, the rest refused,
    # and each is moved into the console's subnet.
    "list_cap": search(0) + flood(256, 0x300, outside(1), same_address=False, answers=True)
    + CHECK + clock(1200) + RETRY + tick(2),
    # The processor on line at .2 is announced at .9, and .2 answers the question too: two
    # hosts answer for one MAC. Nothing goes to it; a round later .9 alone answers, and its
    # commands go there.
    "conflict_two_addresses": two + command(0) + tick() + announce(1, at(9)) + discover(1, at(2))
    + command(0) + tick() + clock(3000) + discover(1, at(9)) + clock(3000) + tick() + ack(0)
    + tick() + ack(0),
    # It restarts at .9 and, 0.6 s later, at .10, within the question to .2: it lands at .10.
    "restart_twice_within_question": two + command(0) + tick() + ack(0) + announce(1, at(9))
    + clock(600, timers=False) + announce(1, at(10)) + command(0) + clock(2400) + VERIFY + tick()
    + ack(0),
    # A newcomer announces itself at .2, where the processor in use is: the newcomer is moved,
    # and the commands of the one in use wait meanwhile, then go to it.
    "newcomer_at_address_in_use": two + command(0) + tick() + announce(3, at(2)) + command(0)
    + tick() + ack(0) + clock(1200) + confirm(0) + tick(2) + ack(0) + tick() + ack(0),
    # Two processors on .22: the newcomer must move, and .23 and .24 are held by hosts that do
    # not answer the processors' protocol: it goes to .25.
    "candidate_held_by_host": announce(1, at(22)) + announce(2, at(22)) + clock(1200)
    + clock(1200) + clock(1200) + confirm(0) + CHECK,
    # Silent for a while, the processor at .2 loses its address to a newcomer; a command sent to
    # its MAC waits for it and goes where it is found next.
    "command_by_mac": two + clock(12000) + announce(3, at(2)) + command(0xF0) + command(0xF1)
    + command(0xF2) + tick() + announce(1, at(11)) + tick() + ack(0) + clock(12000) + tick(),
    # A newcomer announces itself at .2, where the processor in use is, and both answer the
    # question; it ignores every address command and stays: nothing goes to .2 for either. It
    # restarts at .12: the processor in use is reached at .2 again.
    "claimant_stays_then_leaves": two + command(0) + tick() + announce(3, at(2))
    + discover(3, at(2)) + discover(1, at(2)) + command(0) + tick()
    + (clock(3000) + discover(3, at(2)) + discover(1, at(2)) + tick()) * 4
    + announce(3, at(12)) + tick() + ack(0) + tick(),
    # The newcomer's word alone: .2 answers only for the processor in use, whose commands go as
    # soon as the question ends.
    "claim_answered_by_holder_alone": two + command(0) + tick() + announce(3, at(2))
    + discover(1, at(2)) + clock(3000) + tick() + ack(0) + tick(),
    # The processors at .2 and .3 swap addresses, the second 0.36 s after the first: each lands
    # where it announced, no one is moved.
    "address_swap": two + command(0) + command(1) + tick() + announce(1, at(3)) + discover(1, at(3))
    + discover(2, at(3)) + clock(360, timers=False) + announce(2, at(2)) + clock(2640)
    + discover(1, at(3)) + discover(2, at(2)) + clock(3000) + tick(2) + ack(0) + ack(1) + tick(2),
    # A host claims the address of the processor in use again and again, taking the address it
    # is given each time: the processor in use is never moved.
    "claim_loop": two + command(0) + tick() + (announce(3, at(2)) + discover(3, at(2))
    + discover(1, at(2)) + clock(1200) + confirm(0) + tick() + ack(0) + clock(1200)) * 3,
    # Inventions fill the list by announcing themselves at .4; a processor that answers the
    # console afterwards still gets a place.
    "inventions_then_processor": announce(1, at(4)) + CHECK + flood(253, 0x400, at(4))
    + discover(5, at(6)) + CHECK + command(0) + tick(),
    # The processor at .2 answers the search while the entry for .2 names link 1, which it is
    # reached by; the entry comes to name link 2: its frames wait; the entry names link 1 again
    # and it alone answers: they go.
    "neighbour_names_another_link": neighbour(at(2), 1) + discover(1, at(2)) + announce(2, at(3))
    + CHECK + command(0) + tick() + ack(0) + neighbour(at(2), 2) + command(0) + tick()
    + discover(1, at(2)) + clock(3000) + tick() + neighbour(at(2), 1) + discover(1, at(2))
    + clock(3000) + tick() + ack(0) + tick(),
    # A newcomer at .2 confirms its move but is never heard at its new address: it stays known
    # at .2, and nothing goes there for the processor in use.
    "confirmation_without_arrival": two + command(0) + tick() + announce(3, at(2))
    + discover(3, at(2)) + discover(1, at(2)) + clock(1200) + confirm(0) + command(0) + tick()
    + (clock(3000) + discover(3, at(2)) + discover(1, at(2)) + tick()) * 4,
    # A MAC that never answers announces itself at .2 again and again: one question, then the
    # processor in use is reached there again.
    "silent_claimant_repeats": two + command(0) + tick() + ack(0)
    + (announce(4, at(2)) + discover(1, at(2)) + clock(1080)) * 8 + command(0) + tick() + ack(0),
}

os.makedirs(OUT, exist_ok=True)
for name, program in seeds.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(bytes(program))
print(f"wrote {len(seeds)} inputs to {OUT}")
