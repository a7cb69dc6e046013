#!/usr/bin/env python3
"""Noela's babble voice: every mora of a line's kana reading becomes a short spoken syllable.

    python3 tools/voices/make_voices.py                  # every battle line and story line
    python3 tools/voices/make_voices.py voiceStart0 ...  # only these clips
    python3 tools/voices/make_voices.py --wav DIR        # also keep the raw WAVs
    python3 tools/voices/make_voices.py --measure        # median pitch and rate per emotion

No voice actor, and no speech synthesiser: a small formant voice of our own. A glottal source
at her pitch (around F4) goes through a cascade of four vowel formants tuned for a young
female voice; consonants are noise bursts, hisses, nasal hums and glides in front of each
vowel, so the syllables sound like Japanese without being words. She speaks rather than
sings: the pitch glides from mora to mora along a phrase's tune (a low start, a rise, one
accent fall, a slow decline) with no held notes and no vibrato, and the punctuation shapes
the ends: ！ lifts and brightens, ？ rises, … slows and fades into breath, 、 takes a short
breath. Laughter (あはは, ふふ) is breathed in bursts that fall in pitch. Each line's emotion
(EMOTIONS below) moves her pitch, pace, breath and loudness. The highs are where a real
voice has them: a presence lift around 3 kHz and air above, so the consonants are heard.

Every clip is levelled to the same loudness (RMS, set for the voice mixer's +15 dB trim) and
then moved by its emotion's few dB, softly limited, faded at both ends so nothing clicks, and
encoded to Ogg Vorbis with sox. Battle lines come from lines.tsv (its head
describes the format); story lines from the voiced rows of the story files. Pure Python: no
packages beyond the standard library, so the result is the same on every machine.
"""
import argparse
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 44100
BASE_F0 = 345.0          # her speaking pitch, about F4
MORA_MS = 112            # a lively but natural rate, about 8.5 morae a second
# Every clip's loudness. The voice mixer lifts voices by a fixed 15 dB trim, so the clips are
# mastered that much below a sound effect: in the game she sits at about -16 dBFS RMS.
VOICE_TRIM_DB = 15.0
TARGET_RMS_DB = -16.0 - VOICE_TRIM_DB
PEAK = 10 ** ((-1.0 - VOICE_TRIM_DB) / 20)  # soft limit: -1 dBFS once trimmed

# --- kana ------------------------------------------------------------------------------------
ROWS = {
    "": "あいうえお", "k": "かきくけこ", "g": "がぎぐげご", "s": "さしすせそ", "z": "ざじずぜぞ",
    "t": "たちつてと", "d": "だぢづでど", "n": "なにぬねの", "h": "はひふへほ", "b": "ばびぶべぼ",
    "p": "ぱぴぷぺぽ", "m": "まみむめも", "y": "や_ゆ_よ", "r": "らりるれろ", "w": "わ___を",
}
SPECIAL = {"し": "sh", "ち": "ch", "つ": "ts", "ふ": "f", "じ": "j", "ぢ": "j", "づ": "z", "を": ""}
KANA = {}
for cons, chars in ROWS.items():
    for ch, vowel in zip(chars, "aiueo"):
        if ch != "_":
            KANA[ch] = (SPECIAL.get(ch, cons), vowel)
SMALL_Y = {"ゃ": "a", "ゅ": "u", "ょ": "o"}
SMALL_V = {"ぁ": "a", "ぃ": "i", "ぅ": "u", "ぇ": "e", "ぉ": "o"}
MARKS = {"!": "！", "?": "？", "、": "、", ",": "、", "。": "。", "…": "…", "！": "！", "？": "？"}


def to_hiragana(text):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in text)


def parse(reading):
    """The reading as phrases: each a list of morae and the punctuation that closes it."""
    text = to_hiragana(reading).replace("...", "…").replace("・・・", "…")
    phrases, morae = [], []
    i = 0
    while i < len(text):
        c = text[i]
        if c in MARKS or c == " " or c == "　":
            ending = ""
            while i < len(text) and (text[i] in MARKS or text[i] in " 　"):
                if text[i] in MARKS:
                    ending += MARKS[text[i]]
                i += 1
            if morae:
                phrases.append((morae, ending))
                morae = []
            elif phrases:
                phrases[-1] = (phrases[-1][0], phrases[-1][1] + ending)
            continue
        if c in KANA:
            cons, vowel = KANA[c]
            morae.append(dict(c=cons, v=vowel, kind="mora"))
        elif c in SMALL_Y and morae:
            prev = morae[-1]
            if prev["c"] not in ("sh", "ch", "j"):
                prev["c"] = (prev["c"] or "") + "y"
            prev["v"] = SMALL_Y[c]
        elif c in SMALL_V and morae:
            prev = morae[-1]
            if prev["c"] in ("f", "t", "d", "ts", "ch", "sh", "j", "w"):
                prev["v"] = SMALL_V[c]
            else:
                morae.append(dict(c="", v=SMALL_V[c], kind="mora", soft=True))
        elif c == "ん":
            morae.append(dict(c="N", v=None, kind="N"))
        elif c == "っ":
            morae.append(dict(c="Q", v=None, kind="Q"))
        elif c in "ー〜～" and morae:
            morae.append(dict(c="", v=None, kind="long"))
        else:
            raise ValueError("cannot read %r in %r" % (c, reading))
        i += 1
    if morae:
        phrases.append((morae, ""))
    return phrases


# --- the voice -------------------------------------------------------------------------------
# Formants (Hz) and bandwidths of her vowels: a young female voice, Japanese vowels (u is
# unrounded, so its second formant stays high).
VOWELS = {
    "a": (920, 1480, 2900, 4100),
    "i": (360, 2650, 3350, 4300),
    "u": (390, 1550, 2750, 4100),
    "e": (560, 2250, 3000, 4200),
    "o": (560, 980, 2850, 4000),
}
BANDWIDTHS = (90, 110, 170, 260)
NASAL = (270, 1250, 2600, 4000)


class Track:
    """Control values per millisecond."""

    def __init__(self):
        self.f0, self.av, self.asp, self.an, self.nf, self.nq, self.bright = [], [], [], [], [], [], []
        self.fmt = [[], [], [], []]

    def push(self, f0, av, fmts, asp=0.0, an=0.0, nf=4000.0, nq=2.0, bright=0.5):
        self.f0.append(f0)
        self.av.append(av)
        self.asp.append(asp)
        self.an.append(an)
        self.nf.append(nf)
        self.nq.append(nq)
        self.bright.append(bright)
        for k in range(4):
            self.fmt[k].append(fmts[k])

    def __len__(self):
        return len(self.f0)


def semitones(s):
    return BASE_F0 * 2 ** (s / 12.0)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# How a feeling moves her voice: pitch (semitones from her speaking pitch), range (how far the
# phrase's tune swings), tempo (speaking rate), breath (aspiration riding on the voice), loud
# (dB after the clips are levelled) and bright (how much of the buzzy source against the soft).
EMOTIONS = {
    "plain":     dict(pitch=0.0,  range=1.0,  tempo=1.00, breath=0.05, loud=0.0,  bright=0.60),
    "happy":     dict(pitch=2.5,  range=1.4,  tempo=1.10, breath=0.05, loud=1.0,  bright=0.75),
    "teasing":   dict(pitch=1.5,  range=1.6,  tempo=0.92, breath=0.08, loud=0.0,  bright=0.65),
    "proud":     dict(pitch=1.0,  range=1.25, tempo=1.00, breath=0.04, loud=2.0,  bright=0.80),
    "sad":       dict(pitch=-3.5, range=0.5,  tempo=0.76, breath=0.16, loud=-4.0, bright=0.30),
    "angry":     dict(pitch=2.0,  range=1.1,  tempo=1.18, breath=0.04, loud=3.0,  bright=0.95),
    "shy":       dict(pitch=-1.0, range=0.7,  tempo=0.86, breath=0.13, loud=-3.0, bright=0.40),
    "surprised": dict(pitch=4.5,  range=1.7,  tempo=1.08, breath=0.06, loud=1.5,  bright=0.75),
}


def mark_laughter(morae):
    """Laughter (あはは, ふふ, えへへ): a run of h-syllables on one vowel, with the bare vowel that
    may open it, is breathed in bursts rather than spoken."""
    i = 0
    while i < len(morae):
        j = i
        while j < len(morae) and morae[j]["kind"] == "mora" and morae[j]["c"] in ("h", "f") \
                and morae[j]["v"] == morae[i]["v"]:
            j += 1
        if j - i >= 2:
            start = i - 1 if i > 0 and morae[i - 1]["kind"] == "mora" and morae[i - 1]["c"] == "" \
                and morae[i - 1]["v"] == morae[i]["v"] else i
            for k in range(start, j):
                morae[k]["kind"] = "laugh"
            i = j
        else:
            i += 1


def plan(phrases, rng, emotion="plain"):
    """Pitch, length and loudness of every mora: a spoken phrase's tune (a low start, a rise, one
    accent fall and a slow decline) shaped by the punctuation and the feeling."""
    e = EMOTIONS[emotion]
    mora_ms = MORA_MS / e["tempo"]
    out = []
    for p, (morae, ending) in enumerate(phrases):
        mark_laughter(morae)
        last = p == len(phrases) - 1
        excited = ending.count("！")
        question = "？" in ending
        trailing = "…" in ending
        lift = ({1: 2.0}.get(excited, 3.5) if excited else 0.0) + e["pitch"]
        voiced = [i for i, m in enumerate(morae) if m["kind"] in ("mora", "N", "long", "laugh")]
        final = voiced[-1] if voiced else None
        accent = rng.randint(1, len(voiced) - 1) if len(voiced) > 2 else 0
        laughs = 0
        for i, m in enumerate(morae):
            k = voiced.index(i) if i in voiced else None
            if k is None:
                tune = 0.0
            else:
                tune = (-1.2 if k == 0 else 1.5) - 0.4 * k - (2.5 if accent and k > accent else 0.0)
            pitch = lift + tune * e["range"] + rng.uniform(-0.4, 0.4)
            length = mora_ms * rng.uniform(0.9, 1.1)
            amp = 1.0 + 0.12 * excited
            shape = None
            if m["kind"] == "laugh":
                # each burst a little lower than the one before
                pitch = lift + 4.0 * e["range"] - 1.8 * laughs
                laughs += 1
                length = 95 / e["tempo"] * rng.uniform(0.9, 1.1)
            elif m["kind"] == "Q":
                length = (48 if i < len(morae) - 1 else 34) / e["tempo"]
            elif m["kind"] == "N":
                length = 80 / e["tempo"]
            elif m["kind"] == "long":
                length = mora_ms * 0.95
            if i == final and m["kind"] != "laugh":
                if question and excited:
                    shape, length = ("rise", 7.0), length * 1.4
                elif question:
                    shape, length = ("rise", 6.0), length * 1.5
                elif excited:
                    shape, length = ("fall", -3.0 - excited), length * 1.3
                    pitch += 1.5
                elif trailing:
                    shape, length = ("trail", -3.5), length * 1.9
                elif ending == "、":
                    shape, length = ("rise", 1.0), length * 1.2
                else:
                    shape, length = ("fall", -2.5), length * 1.25
            elif trailing and final is not None and k is not None and k >= len(voiced) - 2:
                length *= 1.2
            out.append(dict(m, pitch=pitch, length=length, amp=amp, shape=shape, excited=excited,
                            trailing=trailing and i == final))
        if len(phrases) == 1 and len(voiced) == 1:
            for m in out:
                if m["kind"] == "mora":
                    m["length"] *= 1.8
        if not last:
            pause = (150 if "、" in ending or "。" in ending or "！" in ending else 60) / e["tempo"]
            out.append(dict(c="", v=None, kind="pause", pitch=0.0, length=pause, amp=0, shape=None,
                            excited=0, trailing=False))
    # the pitch glides from each sounding mora to the next one's within its phrase
    for i, m in enumerate(out):
        m["pitch_end"] = m["pitch"]
        if m["kind"] in ("mora", "N", "long") and not m["shape"]:
            for n in out[i + 1:]:
                if n["kind"] == "pause":
                    break
                if n["kind"] in ("mora", "N", "long"):
                    m["pitch_end"] = n["pitch"]
                    break
    return out


def build(morae, rng, emotion="plain"):
    """Control tracks for the whole clip."""
    e = EMOTIONS[emotion]
    tr = Track()
    vowel = "a"
    fm = VOWELS["a"]
    lead = 25
    for _ in range(lead):
        tr.push(semitones(morae[0]["pitch"]) if morae else BASE_F0, 0.0, fm)
    prev_kind = None
    for m in morae:
        n = max(int(m["length"]), 1)
        f_start = semitones(m["pitch"])
        kind = m["kind"]
        bright = e["bright"] + 0.1 * min(m["excited"], 2)
        if kind == "pause":
            for _ in range(n):
                tr.push(tr.f0[-1], 0.0, fm, asp=0.01)
            prev_kind = kind
            continue
        if kind == "Q":
            # a catch: the voice stops short, the mouth closed
            for j in range(n):
                tr.push(tr.f0[-1], 0.0, fm)
            prev_kind = kind
            continue
        if kind == "laugh":
            # a puff of breath, a short breathy bit of voice falling in pitch, and breath again
            target = VOWELS[m["v"]]
            puff, tail = int(n * 0.25), int(n * 0.2)
            for j in range(puff):
                tr.push(f_start, 0.0, target, asp=0.7 * math.sin(math.pi * (j + 1) / (puff + 1)), bright=0.3)
            body = max(n - puff - tail, 10)
            for j in range(body):
                t = j / body
                tr.push(f_start * 2 ** (-2.5 * t / 12), 0.6 * math.sin(math.pi * min(1.0, (t + 0.08) * 1.1)),
                        target, asp=0.35, bright=0.35)
            for j in range(tail):
                tr.push(tr.f0[-1], 0.0, target, asp=0.12 * (1 - j / tail))
            fm = target
            prev_kind = kind
            continue
        if kind == "N":
            for j in range(n):
                t = j / n
                tr.push(semitones(_tune(m, t)), 0.55 * (1 - 0.3 * t) * m["amp"], mix(fm, NASAL, min(1, j / 20)),
                        asp=e["breath"] * 0.5, bright=0.3)
            fm = NASAL
            prev_kind = kind
            continue
        if kind == "long":
            target = VOWELS[vowel]
            for j in range(n):
                t = j / n
                tr.push(semitones(_tune(m, t)), _vowel_amp(m, t, 1.0) * m["amp"], target, asp=e["breath"],
                        bright=bright)
            prev_kind = kind
            continue
        vowel = m["v"]
        target = VOWELS[vowel]
        cons = m["c"]
        cons_ms = _consonant(tr, cons, fm, target, f_start, vowel, rng, prev_kind)
        fm_from = _locus(cons, target)
        n_vowel = max(n - cons_ms, 30)
        for j in range(n_vowel):
            t = j / n_vowel
            blend = min(1.0, j / 32.0)
            f = mix(fm_from, target, blend)
            a = _vowel_amp(m, t, blend)
            if m.get("soft"):
                a *= 0.7
            # the same vowel again (ああ, ええ): a small dip marks the new syllable
            if cons == "" and prev_kind == "mora" and j < 22:
                a *= 0.55 + 0.45 * (j / 22.0)
            breath = e["breath"] + (0.10 * t if m["trailing"] else 0.0)
            tr.push(semitones(_tune(m, t)), a * m["amp"], f, asp=breath,
                    bright=bright * (1 - 0.5 * t if m["trailing"] else 1))
        fm = target
        prev_kind = "mora"
    for _ in range(70):
        tr.push(tr.f0[-1], 0.0, fm)
    return tr


def _tune(m, t):
    """The pitch (semitones) at t of a mora: a glide toward the next mora, or the phrase end's shape."""
    shape = m["shape"]
    start = m["pitch"]
    if not shape:
        return start + (m["pitch_end"] - start) * t
    kind, amount = shape
    if kind == "rise":
        return start + amount * (t ** 1.6)
    if kind == "fall":
        # up a little first, then the fall
        return start + 1.0 * math.sin(min(t * 3, 1) * math.pi / 2) + amount * max(0, t - 0.3) / 0.7
    return start + amount * t  # trail


def _vowel_amp(m, t, blend):
    a = 0.35 + 0.65 * min(1.0, blend * 1.6)
    if m["trailing"]:
        a *= (1 - t) ** 1.4 * 0.95 + 0.05
    elif m["shape"]:
        a *= 1.0 - 0.35 * max(0.0, t - 0.6) / 0.4
    else:
        a *= 1.0 - 0.3 * max(0.0, t - 0.65) / 0.35
    return a


def _locus(cons, target):
    """Where the formants start after a consonant: the lips and tongue are still moving."""
    base = cons.rstrip("y") if cons not in ("y",) else cons
    if cons.endswith("y") or cons in ("sh", "ch", "j"):
        return mix(VOWELS["i"], target, 0.25)
    if base in ("w",):
        return (400, 800, 2600, 3900)
    if base in ("m", "b", "p", "f"):
        return mix((350, 900, 2500, 3900), target, 0.4)
    if base in ("n", "t", "d", "s", "z", "ts", "r"):
        return mix((380, 1750, 2700, 4000), target, 0.45)
    if base in ("k", "g"):
        return mix((400, 2000, 2300, 4000), target, 0.45)
    return target


def _consonant(tr, cons, fm, target, f0, vowel, rng, prev_kind):
    """Pushes the consonant in front of a vowel; returns its length in ms."""
    if cons in ("", "N", "Q"):
        return 0
    base = cons[:-1] if cons.endswith("y") and cons != "y" else cons
    after_catch = prev_kind == "Q"
    f_prev = tr.f0[-1] if len(tr) else f0
    ms = 0

    def push(av, asp=0.0, an=0.0, nf=4000.0, nq=2.0, fmts=None):
        nonlocal ms
        tr.push(f_prev + (f0 - f_prev) * min(1, ms / 20.0), av, fmts or fm, asp=asp, an=an, nf=nf, nq=nq, bright=0.4)
        ms += 1

    def closure(length, voice_bar=0.0):
        for _ in range(0 if after_catch else length):
            push(voice_bar, fmts=(250, 900, 2500, 3800))

    def burst(length, level, freq, q=1.5):
        for j in range(length):
            push(0.0, an=level * min(1.0, (j + 1) / 3.0) * (1 - j / length), nf=freq, nq=q)

    def hiss(length, level, freq, q, voiced=0.0):
        for j in range(length):
            t = j / length
            env = math.sin(math.pi * min(1.0, t * 1.25)) if t < 0.8 else 1 - (t - 0.8) / 0.2 * 0.6
            push(voiced * 0.5, an=level * env, nf=freq, nq=q, fmts=mix(fm, target, t))

    front = vowel in ("i", "e")
    if base == "k":
        closure(26)
        burst(14, 0.35, 3200 if front else 2000, 2.0)
    elif base == "g":
        closure(16, 0.12)
        burst(8, 0.22, 2800 if front else 1800, 2.0)
    elif base == "t":
        closure(24)
        burst(10, 0.32, 4600, 1.5)
    elif base == "d":
        closure(14, 0.12)
        burst(6, 0.25, 4000, 1.5)
    elif base == "p":
        closure(26)
        burst(9, 0.3, 1100, 0.9)
    elif base == "b":
        closure(14, 0.14)
        burst(5, 0.2, 1000, 0.9)
    elif base == "s":
        hiss(62, 0.13, 6800, 2.2)
    elif base == "sh":
        hiss(66, 0.16, 3900, 1.8)
    elif base == "ch":
        closure(20)
        hiss(42, 0.16, 4000, 1.8)
    elif base == "ts":
        closure(20)
        hiss(40, 0.13, 6400, 2.2)
    elif base in ("z", "j"):
        hiss(44, 0.09, 5200 if base == "z" else 3800, 2.0, voiced=0.35)
    elif base == "h":
        for j in range(44):
            t = j / 44
            push(0.0, asp=0.9 * math.sin(math.pi * min(1.0, t * 1.4)) * (1 - 0.3 * t), fmts=target)
    elif base == "f":
        for j in range(44):
            t = j / 44
            push(0.0, asp=0.5 * math.sin(math.pi * min(1.0, t * 1.4)), an=0.05, nf=1500, nq=0.8, fmts=mix(target, (350, 900, 2500, 3900), 0.5))
    elif base in ("m", "n"):
        nas = (270, 1100, 2500, 3900) if base == "m" else (270, 1700, 2600, 4000)
        for j in range(40):
            push(0.5, asp=0.01, fmts=nas)
    elif base == "r":
        for j in range(16):
            push(0.35 + 0.25 * abs(j - 8) / 8, fmts=(380, 1500, 2500, 3900))
    elif base in ("y", "w"):
        glide = VOWELS["i"] if base == "y" else (380, 820, 2600, 3900)
        for j in range(32):
            push(0.6 + 0.3 * j / 32, fmts=mix(glide, target, j / 32 * 0.5))
    if cons.endswith("y") and cons not in ("y",):
        for j in range(24):
            push(0.7, fmts=mix(VOWELS["i"], target, j / 24 * 0.5))
    return ms


# --- rendering -------------------------------------------------------------------------------
def glottal_table(tilt, size=2048, harmonics=38):
    t = [0.0] * size
    for k in range(1, harmonics + 1):
        a = 1.0 / k ** tilt
        for n in range(size):
            t[n] += a * math.sin(2 * math.pi * k * n / size)
    peak = max(abs(v) for v in t)
    return [v / peak for v in t]


BREATH_AIR = 0.5
BRIGHT = glottal_table(0.85)
SOFT = glottal_table(1.3)


def smooth(values, ms):
    a = math.exp(-1.0 / ms)
    out, y = [], values[0]
    for v in values:
        y = a * y + (1 - a) * v
        out.append(y)
    return out


def render(tr, rng):
    # a little unsteadiness, as in any living voice
    drift, wander = [], 0.0
    for _ in tr.f0:
        wander = 0.97 * wander + rng.uniform(-0.04, 0.04)
        drift.append(2 ** (wander / 12))
    # speech glides: no held notes and no vibrato, only the small wander of a living voice
    f0 = [a * b for a, b in zip(smooth(tr.f0, 12), drift)]
    av = smooth(tr.av, 3.5)
    asp = smooth(tr.asp, 3.0)
    an = smooth(tr.an, 1.5)
    nf = smooth(tr.nf, 3.0)
    bright = smooth(tr.bright, 20)
    fmts = [smooth(tr.fmt[k], 7) for k in range(4)]
    spm = RATE / 1000.0
    total = int(len(tr) * spm)
    out = array.array("f", [0.0]) * total
    phase = 0.0
    y1 = [0.0] * 4
    y2 = [0.0] * 4
    ny1 = ny2 = 0.0
    nx1 = nx2 = 0.0
    lp = prev = 0.0
    size = len(BRIGHT)
    rnd = rng.random
    n = 0
    for ms in range(len(tr)):
        # resonators of this millisecond (Klatt's form: unity gain at 0 Hz)
        coefs = []
        for k in range(4):
            r = math.exp(-math.pi * BANDWIDTHS[k] / RATE)
            c = -r * r
            b = 2 * r * math.cos(2 * math.pi * min(fmts[k][ms], RATE * 0.45) / RATE)
            coefs.append((1 - b - c, b, c))
        (a0, b0, c0), (a1, b1, c1), (a2, b2, c2), (a3, b3, c3) = coefs
        # fricative band: a two-pole band-pass
        w = 2 * math.pi * min(nf[ms], RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * max(tr.nq[ms], 0.3))
        bn0, bn2 = alpha / (1 + alpha), -alpha / (1 + alpha)
        an1, an2 = -2 * math.cos(w) / (1 + alpha), (1 - alpha) / (1 + alpha)
        inc = f0[ms] / RATE
        v, h, fa, br = av[ms], asp[ms], an[ms], bright[ms]
        end = int((ms + 1) * spm)
        while n < end:
            phase += inc
            if phase >= 1.0:
                phase -= 1.0
            idx = int(phase * size)
            src = BRIGHT[idx] * br + SOFT[idx] * (1 - br)
            noise = rnd() - 0.5
            # breath rides on the glottal cycle, strongest as the folds open
            x = src * v + noise * h * (1.6 if phase < 0.5 else 0.6)
            s0 = a0 * x + b0 * y1[0] + c0 * y2[0]
            y2[0] = y1[0]; y1[0] = s0
            s1 = a1 * s0 + b1 * y1[1] + c1 * y2[1]
            y2[1] = y1[1]; y1[1] = s1
            s2 = a2 * s1 + b2 * y1[2] + c2 * y2[2]
            y2[2] = y1[2]; y1[2] = s2
            s3 = a3 * s2 + b3 * y1[3] + c3 * y2[3]
            y2[3] = y1[3]; y1[3] = s3
            fx = noise * fa
            fy = bn0 * fx + bn2 * nx2 - an1 * ny1 - an2 * ny2
            nx2 = nx1; nx1 = fx
            ny2 = ny1; ny1 = fy
            # the lips radiate the highs a little more than the lows: presence, not a muffled tube
            lp += 0.9 * (s3 - lp)
            # breath is heard past the mouth too, not only through the vowel filters
            out[n] = lp - 0.85 * prev + fy * 6.0 + noise * h * BREATH_AIR
            prev = lp
            n += 1
    return out


def biquad(samples, b0, b1, b2, a1, a2):
    out = array.array("f", [0.0]) * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def peaking(samples, freq, gain_db, q):
    a = 10 ** (gain_db / 40)
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / (2 * q)
    a0 = 1 + alpha / a
    return biquad(samples, (1 + alpha * a) / a0, -2 * math.cos(w) / a0, (1 - alpha * a) / a0,
                  -2 * math.cos(w) / a0, (1 - alpha / a) / a0)


def high_shelf(samples, freq, gain_db):
    a = 10 ** (gain_db / 40)
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / 2 * math.sqrt(2)
    c, sa = math.cos(w), 2 * math.sqrt(a) * alpha
    a0 = (a + 1) - (a - 1) * c + sa
    return biquad(samples, a * ((a + 1) + (a - 1) * c + sa) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
                  a * ((a + 1) + (a - 1) * c - sa) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
                  ((a + 1) - (a - 1) * c - sa) / a0)


def high_pass(samples, freq):
    w = 2 * math.pi * freq / RATE
    alpha = math.sin(w) / (2 * 0.7071)
    c = math.cos(w)
    a0 = 1 + alpha
    return biquad(samples, (1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0)


def presence(samples):
    """A voice in the open, not through a tube: the consonants' band around 3 kHz lifted and the
    air above it, as a close microphone hears a real voice."""
    return high_shelf(peaking(samples, 3000, 9.0, 0.8), 5500, 6.0)


def above_4k_db(samples):
    """How far the energy above 4 kHz sits under the whole (dB): a real voice is about 14."""
    hi = high_pass(high_pass(samples, 4000), 4000)
    total = sum(v * v for v in samples) or 1e-12
    return 10 * math.log10(total / max(sum(v * v for v in hi), 1e-12))


def finish(samples, loud_db=0.0):
    # remove any offset, match loudness, limit softly, fade both ends
    mean = sum(samples) / len(samples)
    s = [v - mean for v in samples]
    rms = math.sqrt(sum(v * v for v in s) / len(s)) or 1.0
    # loudness over the sounding part only, so short and long clips match
    loud = [v for v in s if abs(v) > rms * 0.1]
    rms = math.sqrt(sum(v * v for v in loud) / max(len(loud), 1)) or 1.0
    gain = 10 ** ((TARGET_RMS_DB + loud_db) / 20) / rms
    s = [PEAK * math.tanh(v * gain / PEAK) for v in s]
    fade = int(0.006 * RATE)
    for i in range(fade):
        g = 0.5 - 0.5 * math.cos(math.pi * i / fade)
        s[i] *= g
        s[-1 - i] *= g
    return s


def write_wav(path, samples):
    data = array.array("h", (max(-32767, min(32767, int(v * 32767))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise SystemExit("unexpected WAV from sox: %s" % path)
        data = array.array("h")
        data.frombytes(w.readframes(w.getnframes()))
    return [v / 32768.0 for v in data]


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as fh:
        for line_no, line in enumerate(fh, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) < 3 or cols[1].strip() not in EMOTIONS:
                raise SystemExit("%s:%d: expected name<TAB>emotion<TAB>reading" % (path, line_no))
            rows.append((cols[0].strip(), cols[1].strip(), cols[2].strip()))
    return rows


STORY_SCRIPTS = ("BeforeA", "A", "BeforeB", "B", "BeforeC", "C")


def read_story(folder):
    """Her voiced story lines: the clip story/<script>_<nn> of line nn of each story file,
    with the reading of its voice column (emotion:reading)."""
    rows = []
    for script in STORY_SCRIPTS:
        path = os.path.join(folder, script + ".tsv")
        number = 0
        with open(path, encoding="utf-8") as fh:
            for line_no, line in enumerate(fh, 1):
                line = line.rstrip("\n").rstrip("\r")
                if not line or line.startswith("#"):
                    continue
                cols = line.split("\t")
                if cols[0] == "▶":
                    continue
                number += 1
                if len(cols) < 3 or cols[2] == "—":
                    continue
                emotion, sep, reading = cols[2].partition(":")
                if not sep or not reading or emotion not in EMOTIONS:
                    raise SystemExit("%s:%d:3: expected emotion:reading" % (path, line_no))
                rows.append(("story/%s_%02d" % (script, number), emotion, reading))
    return rows


def synthesise(name, emotion, reading, stats=None):
    rng = random.Random(name)
    morae = plan(parse(reading), rng, emotion)
    tr = build(morae, rng, emotion)
    if stats is not None:
        sounding = [f for f, a in zip(tr.f0, tr.av) if a > 0.3]
        units = [m for m in morae if m["kind"] in ("mora", "N", "long", "laugh")]
        stats.update(f0=sorted(sounding)[len(sounding) // 2] if sounding else 0.0,
                     rate=len(units) / max(sum(m["length"] for m in units) / 1000.0, 1e-3))
    return finish(presence(render(tr, rng)), EMOTIONS[emotion]["loud"])


def measure(rows):
    """Median pitch and speaking rate per feeling, and the clips' highs, for the record."""
    by = {}
    for name, emotion, reading in rows:
        stats = {}
        samples = synthesise(name, emotion, reading, stats)
        by.setdefault(emotion, []).append((stats["f0"], stats["rate"], above_4k_db(samples), len(samples) / RATE))
    print("%-10s %5s %8s %10s %10s %8s" % ("emotion", "clips", "f0 Hz", "morae/s", ">4kHz dB", "length"))
    for emotion in EMOTIONS:
        if emotion not in by:
            continue
        v = by[emotion]
        med = lambda i: sorted(x[i] for x in v)[len(v) // 2]
        print("%-10s %5d %8.0f %10.1f %10.1f %8.2f" % (emotion, len(v), med(0), med(1), med(2), med(3)))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("names", nargs="*", help="only these clips")
    ap.add_argument("--table", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "lines.tsv"))
    ap.add_argument("--story", default=os.path.join(root, "assets", "story"))
    ap.add_argument("--out", default=os.path.join(root, "assets", "voices"))
    ap.add_argument("--wav", help="also keep the WAVs in this folder")
    ap.add_argument("--measure", action="store_true", help="print median pitch and rate per emotion; write nothing")
    args = ap.parse_args()
    rows = read_table(args.table) + read_story(args.story)
    if args.measure:
        measure([r for r in rows if not args.names or r[0] in args.names])
        return 0
    known = {name for name, _, _ in rows}
    for name in args.names:
        if name not in known:
            raise SystemExit("no clip named %s in %s" % (name, args.table))
    for name, emotion, reading in rows:
        if args.names and name not in args.names:
            continue
        samples = synthesise(name, emotion, reading)
        target = os.path.join(args.out, name + ".ogg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with tempfile.TemporaryDirectory() as tmp:
            dry = os.path.join(tmp, "dry.wav")
            wet = os.path.join(tmp, "wet.wav")
            write_wav(dry, samples)
            # a small, bright room around her, so the voice is not heard in a vacuum
            subprocess.run(["sox", dry, wet, "reverb", "22", "55", "30", "100", "4", "-5"], check=True)
            samples = finish(read_wav(wet), EMOTIONS[emotion]["loud"])
            wav = os.path.join(args.wav, name + ".wav") if args.wav else os.path.join(tmp, "clip.wav")
            if args.wav:
                os.makedirs(os.path.dirname(wav), exist_ok=True)
            write_wav(wav, samples)
            subprocess.run(["sox", wav, "-C", "5", target], check=True)
        print("%-18s %-9s %5.2f s  %s" % (name, emotion, len(samples) / RATE, reading))
    return 0


if __name__ == "__main__":
    sys.exit(main())
