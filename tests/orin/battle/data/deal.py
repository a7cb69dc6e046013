#!/usr/bin/env python3
# Deals a Speed game by hand from a thread seed value, without the game's code, so that the
# seeded-deal test checks the C++ deal against an independent reading of the algorithm.
# Usage: deal.py SEED   (prints the ally's and the enemy's cards: 4 slots, then the stock
# from bottom to top)
import sys

M = 0xFFFFFFFF

def step(s):
    s ^= (s << 13) & M
    s ^= s >> 17
    s ^= (s << 5) & M
    return s

class Gen:
    def __init__(self, seed_value):
        self.s = step(seed_value & M) or 0x9E3779B9
    def range(self, lo, hi):
        v = self.s
        self.s = step(self.s)
        return lo + ((v * ((hi - lo) & M)) >> 32)

def deal(gen, black):
    suits = (0, 3) if black else (2, 1)  # club, spade / heart, diamond
    cards = [s * 13 + r - 1 for r in range(1, 14) for s in suits]
    for i in range(len(cards) - 1):
        j = gen.range(i, len(cards))
        cards[i], cards[j] = cards[j], cards[i]
    return cards[:4], cards[4:]

seed = int(sys.argv[1])
g = Gen(seed)
for name, black in (("ally", True), ("enemy", False)):
    hands, stock = deal(g, black)
    print(name, "hands", hands)
    print(name, "stock", stock)
