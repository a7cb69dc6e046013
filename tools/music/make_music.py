#!/usr/bin/python3
"""Writes the game's five music pieces: MIDI with mido, rendered by FluidSynth, looped, levelled
and encoded with sox.

    /usr/bin/python3 tools/music/make_music.py [piece ...]     (all five when none is named)

Each piece is written here as sections of chords (one or two a bar) and a melody in phrases;
the accompaniment (pads, broken chords, strums, bass lines, drums) is laid out from the chords
by the style's patterns. The whole piece is the loop: it is rendered with a few seconds of
silence after its last bar, and that tail (the ringing notes and the reverb) is folded back
onto the head, so the end flows into bar 1 with no gap, click or jump in level.

Outputs: assets/music/NAME.ogg (Ogg Vorbis, 48 kHz stereo, quality 4, about -16 LUFS).
Working files go to build/music/ (MIDI, WAV and a loop-seam WAV for checking).
"""
import array
import math
import os
import random
import re
import subprocess
import sys

import mido
import numpy as np
from scipy.signal import butter, sosfilt

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "music")
WORK_DIR = os.path.join(ROOT, "build", "music")
FLUID_R3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
MUSESCORE = "/usr/share/sounds/sf3/MuseScore_General.sf3"
RATE = 48000
TPB = 480                    # MIDI ticks a beat
TAIL_SECONDS = 6.0           # rendered after the last bar, then folded onto the head
TARGET_LUFS = -16.0
PEAK_CEILING_DB = -1.0

# General MIDI programs (0-based) used below.
PIANO, EPIANO, CELESTA, GLOCKEN, MUSIC_BOX, VIBES, MARIMBA = 0, 4, 8, 9, 10, 11, 12
NYLON, STEEL = 24, 25
AC_BASS, FINGER_BASS, PICK_BASS = 32, 33, 34
VIOLIN, CELLO, PIZZ, HARP, STRINGS, SLOW_STRINGS = 40, 42, 45, 46, 48, 49
BRASS, OBOE, CLARINET, FLUTE, RECORDER = 61, 68, 71, 73, 74
WARM_PAD = 89

# Which sound font plays each instrument, chosen by tools/music/audition.py (see README.md):
# MuseScore General where its samples measured brighter and cleaner, FluidR3 elsewhere
# (where the two are the same samples, and for the drums).
MUSESCORE_PROGRAMS = {VIOLIN, STRINGS, SLOW_STRINGS, BRASS, FLUTE, VIBES, HARP}

# Drum keys on channel 10.
KICK, STICK, SNARE, CLAP, HAT, PEDAL_HAT, OPEN_HAT, CRASH, RIDE, TAMB, SHAKER = (
    36, 37, 38, 39, 42, 44, 46, 49, 51, 54, 70)
TRIANGLE, LOW_TOM, MID_TOM, HIGH_TOM = 81, 45, 47, 50

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10),
    "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10), "m7b5": (0, 3, 6, 10), "add9": (0, 4, 7, 14),
    "sus2": (0, 2, 7), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "dim": (0, 3, 6),
}


def pitch_class(name):
    pc = NOTE_NAMES[name[0]]
    for accidental in name[1:]:
        pc += 1 if accidental == "#" else -1
    return pc % 12


class Chord:
    """A chord symbol such as "F#m7", "G/B" or "Bbmaj7"."""

    def __init__(self, symbol):
        self.symbol = symbol
        body, _, bass = symbol.partition("/")
        i = 1
        while i < len(body) and body[i] in "#b" and not body[i:].startswith("b5"):
            i += 1
        self.root = pitch_class(body[:i])
        self.intervals = QUALITIES[body[i:]]
        self.bass = pitch_class(bass) if bass else self.root
        self.tones = sorted({(self.root + iv) % 12 for iv in self.intervals})

    def fifth(self):
        for iv in self.intervals:
            if iv in (6, 7):
                return (self.root + iv) % 12
        return self.root


def midi_note(name):
    """"C#5" -> 73 (C4 is 60)."""
    i = 1
    while name[i] in "#b":
        i += 1
    return 12 * (int(name[i:]) + 1) + pitch_class(name[:i])


def note_name(n):
    """73 -> "C#5"."""
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return f"{names[n % 12]}{n // 12 - 1}"


def nearest(pc, around):
    """The note of pitch class pc closest to the MIDI note `around`."""
    base = around - ((around - pc) % 12)
    return base if around - base <= 6 else base + 12


def voice(chord, previous, low, high):
    """The chord's tones in [low, high], each close to the previous voicing."""
    if not previous:
        previous = [low + 4, low + 9, low + 14]
    centre = sum(previous) / len(previous)
    notes = sorted({nearest(pc, int(centre)) for pc in chord.tones})
    while notes and notes[-1] > high:
        notes = sorted(notes[:-1] + [notes[-1] - 12])
    while notes and notes[0] < low:
        notes = sorted(notes[1:] + [notes[0] + 12])
    return notes


class Song:
    def __init__(self, name, bpm, seed):
        self.name = name
        self.bpm = bpm
        self.bar_beats = 4
        self.rand = random.Random(seed)
        self.channels = {}       # channel -> (program, volume, pan, reverb, chorus)
        self.notes = []          # (channel, start_beat, length_beats, note, velocity)
        self.length_beats = 0
        self.transpose = 0       # semitones added to every pitched note

    def instrument(self, channel, program, volume=100, pan=64, reverb=60, chorus=20):
        self.channels[channel] = (program, volume, pan, reverb, chorus)

    def note(self, channel, start, length, note, velocity, jitter=0.012):
        if jitter and start > 0:
            start = max(0.0, start + self.rand.uniform(-jitter, jitter))
        velocity = max(1, min(127, int(velocity + self.rand.uniform(-6, 6))))
        if channel != 9:
            note += self.transpose
        self.notes.append((channel, start, length, note, velocity))

    def font_channels(self):
        """{sound font: [channels]} as MUSESCORE_PROGRAMS divides them."""
        fonts = {}
        for ch, (program, *_rest) in sorted(self.channels.items()):
            font = MUSESCORE if ch != 9 and program in MUSESCORE_PROGRAMS else FLUID_R3
            fonts.setdefault(font, []).append(ch)
        return fonts

    def write_midi(self, path, only=None):
        """The piece as MIDI; with `only`, just those channels (the rest of the band is left
        to the render of another sound font)."""
        f = mido.MidiFile(ticks_per_beat=TPB)
        track = mido.MidiTrack()
        f.tracks.append(track)
        events = [(0, 0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.bpm)))]
        for ch, (program, volume, pan, reverb, chorus) in sorted(self.channels.items()):
            if only is not None and ch not in only:
                continue
            if ch != 9:
                events.append((0, 1, mido.Message("program_change", channel=ch, program=program)))
            for cc, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
                events.append((0, 1, mido.Message("control_change", channel=ch, control=cc, value=value)))
        end_tick = int(round(self.length_beats * TPB))
        for ch, start, length, note, velocity in self.notes:
            if only is not None and ch not in only:
                continue
            on = int(round(start * TPB))
            off = min(end_tick, int(round((start + length) * TPB)) - 1)
            if off <= on:
                continue
            events.append((on, 3, mido.Message("note_on", channel=ch, note=note, velocity=velocity)))
            events.append((off, 2, mido.Message("note_off", channel=ch, note=note, velocity=0)))
        # Silence after the last bar, so the render holds the whole tail.
        tail_tick = end_tick + int(TAIL_SECONDS * self.bpm / 60 * TPB)
        events.append((tail_tick, 4, mido.MetaMessage("marker", text="tail end")))
        events.sort(key=lambda e: (e[0], e[1]))
        now = 0
        for tick, _, message in events:
            track.append(message.copy(time=tick - now))
            now = tick
        f.save(path)

    def seconds(self):
        return self.length_beats * 60.0 / self.bpm


# --- the accompaniment patterns ----------------------------------------------------------------

def parse_melody(text, unit):
    """Tokens "E5:3" (a note three units long) and "r:2" (a rest) -> [(start, length, note)]."""
    out, t = [], 0.0
    for token in text.split():
        pitch, _, count = token.partition(":")
        length = float(count) * unit
        if pitch != "r":
            out.append((t, length, midi_note(pitch)))
        t += length
    return out, t


class Section:
    """Bars of chords with a melody and which parts play."""

    def __init__(self, chords, melody="", unit=0.5, **parts):
        self.bars = [[Chord(s) for s in bar.split()] for bar in chords.split("|")]
        self.melody = melody
        self.unit = unit
        self.parts = parts


def chords_in_bar(bar, beats):
    step = beats / len(bar)
    return [(i * step, step, chord) for i, chord in enumerate(bar)]


def lay_out(song, sections, style):
    t = 0.0
    state = {"pad": None, "arp": None, "strum": None, "first": True}
    for section in sections:
        beats = song.bar_beats
        if section.melody:
            melody, melody_len = parse_melody(section.melody, section.unit)
            expected = beats * len(section.bars)
            if abs(melody_len - expected) > 1e-6:
                raise SystemExit(f"{song.name}: a melody of {melody_len} beats over {expected}")
            lead = section.parts.get("lead", [])
            for start, length, note in melody:
                for ch, octave, vel in lead:
                    song.note(ch, t + start, length * 0.96, note + 12 * octave, vel)
        for bar_index, bar in enumerate(section.bars):
            bar_start = t + bar_index * beats
            style(song, section, bar_index, bar_start, chords_in_bar(bar, beats), state)
        t += beats * len(section.bars)
    song.length_beats = t


def pad(song, ch, chords, bar_start, state, vel, low=55, high=74, key="pad"):
    for offset, length, chord in chords:
        notes = voice(chord, state[key], low, high)
        state[key] = notes
        for n in notes:
            song.note(ch, bar_start + offset, length, n, vel, jitter=0)


def arpeggio(song, ch, chords, bar_start, state, vel, pattern, step, low=48, high=79, hold=1.0):
    """Broken chords: pattern indexes the voiced tones from the bass up (0 is the bass note)."""
    for offset, length, chord in chords:
        upper = voice(chord, state["arp"], low + 10, high - 5)
        state["arp"] = upper
        bass = nearest(chord.bass, low + 4)
        tones = [bass] + upper + [n + 12 for n in upper]
        for i in range(int(round(length / step))):
            index = pattern[i % len(pattern)]
            accent = 8 if i == 0 else 0
            song.note(ch, bar_start + offset + i * step, step * hold * 2.5, tones[index], vel + accent)


def strum(song, ch, chords, bar_start, state, vel, pattern, step):
    """A guitar strum: 'D' down, 'u' up, '.' nothing, one letter a step."""
    for offset, length, chord in chords:
        upper = voice(chord, state["strum"], 52, 71)
        state["strum"] = upper
        notes = [nearest(chord.bass, 45)] + upper
        for i in range(int(round(length / step))):
            kind = pattern[i % len(pattern)]
            if kind == ".":
                continue
            order = notes if kind == "D" else list(reversed(notes[1:]))
            for j, n in enumerate(order):
                song.note(ch, bar_start + offset + i * step + j * 0.018, step * 1.8, n,
                          vel + (6 if kind == "D" else -8), jitter=0.005)


def bass_line(song, ch, chords, bar_start, vel, pattern, step, octave_low=36):
    """pattern letters a step: 'R' root, 'F' fifth, 'O' root an octave up, 'A' approach to the
    next chord, '-' hold, '.' rest."""
    flat = []
    for offset, length, chord in chords:
        for i in range(int(round(length / step))):
            flat.append((bar_start + offset + i * step, chord))
    i = 0
    while i < len(flat):
        start, chord = flat[i]
        kind = pattern[i % len(pattern)]
        if kind in "-.":
            i += 1
            continue
        hold = 1
        while i + hold < len(flat) and pattern[(i + hold) % len(pattern)] == "-":
            hold += 1
        root = nearest(chord.bass, octave_low + 6)
        if kind == "F":
            n = nearest(chord.fifth(), root + 4)
        elif kind == "O":
            n = root + 12
        elif kind == "A":
            nxt = flat[i + 1][1] if i + 1 < len(flat) else chord
            n = nearest(nxt.bass, octave_low + 6) - 1
        else:
            n = root
        song.note(ch, start, step * hold * 0.92, n, vel)
        i += hold


def drums(song, bar_start, vel, lines, step=0.25):
    """lines: {key: "x.x." ...} with 'X' accented, 'x' normal, 'o' soft, one letter a step."""
    for key, pattern in lines.items():
        for i, c in enumerate(pattern):
            if c in "Xxo":
                v = vel + {"X": 18, "x": 0, "o": -28}[c]
                song.note(9, bar_start + i * step, step, key, v, jitter=0.006)


# --- the pieces ---------------------------------------------------------------------------------
#
# Every piece is one loop that starts in its full texture (no thin intro: the loop comes round
# to bar 1 many times in a scene) and whose last bar is a turnaround, a dominant that leads
# back into bar 1, so the seam never sounds like an ending.

def title():
    """Gentle, for the title screen and the final scene: D major, piano and flute. The theme
    from the first bar; A A' B, the B section turning round into A."""
    song = Song("title", 76, seed=11)
    song.instrument(0, PIANO, 100, 58, 70)
    song.instrument(1, FLUTE, 96, 70, 75)
    song.instrument(2, SLOW_STRINGS, 72, 64, 90, 40)
    song.instrument(3, AC_BASS, 88, 64, 40)
    song.instrument(4, GLOCKEN, 62, 80, 80)
    song.instrument(5, VIOLIN, 84, 50, 85, 30)
    a_call = "F#5:3 E5:1 D5:2 A4:2 E5:3 F#5:1 E5:4 D5:3 C#5:1 B4:2 F#5:2 E5:6 r:2 "
    a_more = "D5:3 E5:1 F#5:2 G5:2 A5:3 G5:1 F#5:2 D5:2 "
    a = a_call + a_more + "E5:2 F#5:2 G5:2 E5:2 E5:6 r:2"
    a2 = a_call + a_more + "G5:2 F#5:2 E5:2 C#5:2 D5:8"
    b = ("B5:4 A5:2 G5:2 A5:4 E5:4 F#5:3 E5:1 C#5:2 A4:2 B4:6 r:2 "
         "G5:3 F#5:1 E5:2 G5:2 A5:3 B5:1 A5:2 E5:2 F#5:4 D#5:4 E5:4 C#5:2 A4:2")
    a_chords = "D | A/C# | Bm7 | F#m7 | Gmaj7 | D/F# | Em7 | A7sus4 A7"
    sections = [
        Section(a_chords, a, lead=[(1, 0, 86)], soft_strings=True, bells=True),
        Section("D | A/C# | Bm7 | F#m7 | Gmaj7 | D/F# | Em7 A7 | D", a2, lead=[(1, 0, 86), (4, 0, 70)], strings=True),
        Section("Gmaj7 | A | F#m7 | Bm7 | Em7 | A/G | F#m7 B7 | Em7 A7", b, lead=[(5, 0, 86), (1, -1, 60)], strings=True),
    ]

    def style(song, section, bar, start, chords, state):
        arpeggio(song, 0, chords, start, state, 62, [0, 2, 3, 4, 5, 4, 3, 2], 0.5, low=38, high=76)
        song.note(3, start, song.bar_beats * 0.95, nearest(chords[0][2].bass, 40), 70)
        if len(chords) > 1:
            song.note(3, start + chords[1][0], chords[1][1] * 0.9, nearest(chords[1][2].bass, 40), 66)
        if section.parts.get("strings") or section.parts.get("soft_strings"):
            pad(song, 2, chords, start, state, 58 if section.parts.get("strings") else 46)
        if section.parts.get("bells") and bar % 2 == 1:
            song.note(4, start + 3, 1, nearest(chords[-1][2].root, 88), 56)

    lay_out(song, sections, style)
    return song


def story():
    """Everyday and light, a school afternoon: F major, 108. A skipping clarinet over a
    piano's boom-chick, pizzicato and a light kit; a B section that borrows the minor iv and
    leans on D7. Form A A' B A', each A' turning round on Gm7 C7."""
    song = Song("story", 108, seed=23)
    song.instrument(0, PIANO, 92, 50, 40)
    song.instrument(1, CLARINET, 96, 76, 55)
    song.instrument(2, PIZZ, 80, 88, 50)
    song.instrument(3, FINGER_BASS, 92, 64, 25)
    song.instrument(4, GLOCKEN, 62, 84, 60)
    song.instrument(5, FLUTE, 100, 58, 60)
    song.instrument(6, STRINGS, 62, 64, 80, 30)
    song.instrument(9, 0, 78, 64, 35)
    a_head = ("C5:1 F5:1 A5:2 G5:1 F5:1 C5:2 D5:1 F5:1 Bb5:3 A5:1 G5:2 A5:2 C6:2 A5:1 G5:1 F5:2 "
              "G5:3 E5:1 C5:4 D5:1 F5:1 A5:2 D6:2 C6:1 A5:1 Bb5:3 A5:1 G5:2 F5:2 E5:1 G5:1 C6:2 Bb5:1 G5:1 E5:2 ")
    a = a_head + "F5:6 r:2"
    a_turn = a_head + "G5:2 A5:2 Bb5:2 C6:2"
    b = ("D6:3 C6:1 Bb5:2 F5:2 Db6:3 C6:1 Bb5:2 G5:2 C6:2 A5:2 F5:2 A5:2 F#5:3 A5:1 C6:2 D6:2 "
         "Bb5:3 A5:1 G5:2 D5:2 E5:2 G5:2 Bb5:2 C6:2 C6:2 A5:2 F#5:2 D5:2 G5:2 Bb5:2 E5:2 C5:2")
    a_chords = "F | Bb/F | F | C7 | Dm | Gm7 | C7 | F"
    a_turn_chords = "F | Bb/F | F | C7 | Dm | Gm7 | C7 | Gm7 C7"
    sections = [
        Section(a_chords, a, lead=[(1, 0, 86)]),
        Section(a_turn_chords, a_turn, lead=[(1, 0, 86), (4, 0, 58)], pizz=True),
        Section("Bb | Bbm6 | F/A | D7 | Gm7 | C7 | Am7 D7 | Gm7 C7", b, lead=[(5, 0, 86), (1, -1, 62)], strings=True, pizz=True),
        Section(a_turn_chords, a_turn, lead=[(1, 0, 86), (5, 0, 58), (4, 0, 56)], pizz=True),
    ]

    def style(song, section, bar, start, chords, state):
        # Boom-chick: the bass note on the beat, the chord on the off-beat, a step apart.
        for offset, length, chord in chords:
            upper = voice(chord, state["strum"], 57, 72)
            state["strum"] = upper
            for i in range(int(round(length))):
                at = start + offset + i
                if i % 2 == 0:
                    song.note(0, at, 0.45, nearest(chord.bass if i == 0 else chord.fifth(), 45), 60)
                else:
                    for n in upper:
                        song.note(0, at, 0.35, n, 50)
                for n in upper[-2:]:
                    song.note(0, at + 0.5, 0.25, n, 40)
        bass_line(song, 3, chords, start, 84, "R.FRO.F." if len(chords) == 1 else "R.F.R.F.", 0.5)
        if section.parts.get("pizz"):
            arpeggio(song, 2, chords, start, state, 54, [1, 3, 2, 4], 1.0, low=48, high=79, hold=0.3)
        if section.parts.get("strings"):
            pad(song, 6, chords, start, state, 50)
        drums(song, start, 64, {KICK: "x.....x.x.......", STICK: "....x.......x...",
                                SHAKER: "o.x.o.x.o.x.o.xo", TAMB: "............x..." if bar % 2 else ""})

    lay_out(song, sections, style)
    return song


def rivalry():
    """Tension and rivalry, bittersweet: A minor, 88, the snowy station before the last match.
    A lament bass (A G F E) under a restless piano figure grouped 3+3+2; a B section that
    moves to D minor and the Neapolitan-coloured Bb, and climbs to E7. Form A A' B A''."""
    song = Song("rivalry", 88, seed=37)
    song.instrument(0, PIANO, 100, 56, 70)
    song.instrument(1, OBOE, 92, 72, 70)
    song.instrument(2, STRINGS, 76, 64, 90, 30)
    song.instrument(3, AC_BASS, 90, 64, 40)
    song.instrument(4, MUSIC_BOX, 66, 84, 80)
    song.instrument(5, VIOLIN, 88, 50, 85, 25)
    song.instrument(6, CELLO, 84, 40, 80)
    song.instrument(9, 0, 74, 64, 60)
    a = ("A4:2 C5:2 E5:3 D5:1 D5:3 C5:1 B4:2 G4:2 A4:2 C5:2 F5:2 E5:2 E5:4 G#4:4 "
         "A4:2 C5:2 E5:2 A5:2 G5:3 F5:1 E5:2 C5:2 F5:3 E5:1 D5:2 A4:2 B4:4 G#4:4")
    b = ("D5:2 F5:2 A5:3 G5:1 F5:3 E5:1 D5:2 C5:2 D5:2 F5:2 A5:2 F5:2 E5:4 C#5:4 "
         "D5:2 A5:2 D6:3 C6:1 A5:3 G5:1 F5:2 C5:2 D5:3 F5:1 A5:2 F5:2 E5:2 G#5:2 B5:2 D6:2")
    a_chords = "Am | G | Fmaj7 | E7 | Am | C/G | Dm7 | E7sus4 E7"
    sections = [
        Section(a_chords, a, lead=[(1, 0, 84)], strings=True),
        Section(a_chords, a, lead=[(5, 0, 82), (1, -1, 58)], strings=True, counter=True),
        Section("Dm | Dm/C | Bbmaj7 | A7 | Dm | F/C | Bm7b5 | E7", b, lead=[(5, 0, 88), (6, -1, 70)], strings=True, drums=True),
        Section(a_chords, a, lead=[(1, 0, 86), (5, 0, 70)], strings=True, counter=True, drums=True),
    ]

    def style(song, section, bar, start, chords, state):
        # Eighths grouped 3+3+2 over the bar: the accent lands off the beat and never settles.
        for offset, length, chord in chords:
            upper = voice(chord, state["arp"], 57, 76)
            state["arp"] = upper
            tones = [nearest(chord.bass, 45)] + upper
            for i in range(int(round(length / 0.5))):
                pos = (offset / 0.5 + i) % 8
                accent = pos in (0, 3, 6)
                n = tones[[0, 2, 3, 1, 2, 3, 1, 3][int(pos)] % len(tones)]
                song.note(0, start + offset + i * 0.5, 0.45, n, 66 if accent else 48)
        bass_line(song, 3, chords, start, 82, "R--R--R-" if len(chords) == 1 else "R---R---", 0.5)
        if section.parts.get("strings"):
            pad(song, 2, chords, start, state, 54)
        if section.parts.get("counter"):
            song.note(6, start, song.bar_beats * 0.98, nearest(chords[0][2].bass, 50), 66)
        if bar % 4 == 0:
            song.note(4, start + 2.5, 1.5, voice(chords[0][2], None, 76, 90)[-1], 50)
        if section.parts.get("drums"):
            drums(song, start, 58, {KICK: "x.....x...x.....", SNARE: "........x.......",
                                    RIDE: "o.o.o.o.o.o.o.o.", CRASH: "x..............." if bar == 0 else ""})
        else:
            drums(song, start, 54, {KICK: "x.....x.........", RIDE: "o...o...o...o..."})

    lay_out(song, sections, style)
    return song


def battle(final=False):
    """Under the card game Speed: E minor, 152, about two minutes before it comes round.
    A riff-driven theme twice, a contrasting section in G major on a half-time beat, a
    sixteen-bar build on a climbing bass with the snare rising, the theme again over brass
    and a high counter-line, a stop-time bridge on the riff, and a tag that turns round into
    bar 1. The final variant (chapter 3's last match) is the same piece driven harder: F#
    minor, 166, sixteenth hats, four on the floor, brass stabs throughout."""
    song = Song("battle_final" if final else "battle", 166 if final else 152, seed=43 if final else 41)
    song.transpose = 2 if final else 0
    song.instrument(0, PIANO, 90, 50, 40)
    song.instrument(1, VIOLIN, 100, 70, 55, 20)
    song.instrument(2, STRINGS, 86, 64, 50)
    song.instrument(3, PICK_BASS, 100, 64, 10)
    song.instrument(4, BRASS, 88, 80, 50)
    song.instrument(5, FLUTE, 92, 56, 55)
    song.instrument(6, GLOCKEN, 58, 90, 50)
    song.instrument(7, SLOW_STRINGS, 80, 40, 70, 30)
    song.instrument(9, 0, 96, 64, 30)
    a = ("E5:2 G5:1 B5:1 A5:1 G5:1 F#5:1 E5:1 G5:3 E5:1 C5:2 E5:2 A5:2 C6:1 B5:1 A5:2 E5:2 F#5:3 D#5:1 B4:4 "
         "E5:2 G5:1 B5:1 E6:2 D6:1 B5:1 C6:3 B5:1 G5:2 E5:2 A5:2 G5:1 F#5:1 D5:2 F#5:2 B5:3 A5:1 F#5:2 D#5:2")
    b = ("D5:4 B4:2 D5:2 A5:4 F#5:2 D5:2 G5:6 F#5:2 E5:4 B4:4 "
         "D5:4 G5:2 B5:2 C6:4 B5:2 A5:2 A5:4 C6:2 E6:2 D#6:4 B5:4")
    tag = ("E5:2 G5:2 B5:2 E6:2 F#6:3 E6:1 D6:2 A5:2 B5:3 A5:1 F#5:2 D5:2 E5:6 G5:2 "
           "A5:2 C6:2 E6:2 C6:2 D6:3 C6:1 A5:2 F#5:2 G5:2 E5:2 C6:2 B5:2 B5:2 A5:2 F#5:2 D#5:2")

    def climbing(chord_text):
        """A line that climbs the chord tones a quarter note each, a step higher every bar."""
        out = []
        for k, symbol in enumerate(chord_text.split("|")):
            c = Chord(symbol.split()[0])
            base = 69 + k  # A4 and up
            tones = sorted({nearest(pc, base + 2) for pc in c.tones})
            line = (tones + [t + 12 for t in tones])[:4]
            for n in line:
                out.append(f"{note_name(n)}:2")
        return " ".join(out)

    a_chords = "Em | C | Am | B7 | Em | C | Am7 D | B7"
    build1 = "Am | Bm | C | D | Am | Bm | C | D"
    build2 = "Em | F#m7b5 | G | A | Bm | C | C#m7b5 | B7"
    sections = [
        Section(a_chords, a, lead=[(1, 0, 94), (5, 0, 70)], drive=True),
        Section(a_chords, a, lead=[(1, 0, 96), (5, 1, 60)], drive=True, stabs=True),
        Section("G | D/F# | Em7 | Cmaj7 | G/B | Am7 | C | D7sus4 D7", b, lead=[(5, 0, 90), (7, -1, 76)], half=True),
        Section("G | D/F# | Em7 | Cmaj7 | G/B | C | Am7 | B7", b[: b.rindex("A5:4")] + "A5:4 C6:2 E6:2 D#6:4 B5:4",
                lead=[(5, 0, 92), (1, -1, 80)], half=True, push=True),
        Section(build1, climbing(build1), lead=[(1, 0, 84), (5, 0, 66)], build=0),
        Section(build2, climbing(build2), lead=[(1, 0, 92), (5, 0, 74)], build=1),
        Section(a_chords, a, lead=[(1, 0, 100), (5, 1, 64), (6, 0, 56)], drive=True, brass=True),
        Section(a_chords, a, lead=[(1, 0, 100), (5, 1, 66), (4, 0, 70)], drive=True, brass=True, stabs=True),
        Section("Em | Em | C | C | Am | Am | B7 | B7", "", bridge=True),
        Section("Cmaj7 | D | Bm7 | Em | Am7 | D | C | B7", tag, lead=[(1, 0, 98), (5, 0, 76), (4, 0, 64)], drive=True, brass=True),
    ]

    def style(song, section, bar, start, chords, state):
        parts = section.parts
        last = bar == len(section.bars) - 1
        if parts.get("half"):
            pad(song, 7, chords, start, state, 62, low=52, high=72)
            for offset, length, chord in chords:
                song.note(3, start + offset, length * 0.95, nearest(chord.bass, 34), 88)
                if parts.get("push"):
                    song.note(3, start + offset + length / 2, length / 2 * 0.9, nearest(chord.bass, 34), 80)
            arpeggio(song, 0, chords, start, state, 54, [0, 2, 3, 4, 3, 2, 3, 4], 0.5, low=40, high=79)
            drums(song, start, 80, {KICK: "x.........x.....", SNARE: "........x.......",
                                    HAT: "x.x.x.x.x.x.x.x." if parts.get("push") else "x...x...x...x...",
                                    CRASH: "x..............." if bar == 0 else ""})
            return
        # Everything else drives: strings pulsing in eighths and the bass in octaves.
        build = parts.get("build")
        lift = 0 if build is None else int((build * 8 + bar) * 2.5)
        for offset, length, chord in chords:
            notes = voice(chord, state["pad"], 52, 70)
            state["pad"] = notes
            for i in range(int(length / 0.5)):
                for n in notes:
                    song.note(2, start + offset + i * 0.5, 0.3, n, 60 + lift // 2 + (10 if i % 2 == 0 else 0), jitter=0.004)
        if parts.get("bridge"):
            # Stop-time: the band hits together and leaves the riff to the bass.
            for hit in (0, 1.5, 3):
                for n in voice(chords[0][2], None, 55, 72):
                    song.note(4, start + hit, 0.35, n, 84)
            bass_line(song, 3, chords, start, 98, "R.ROR.FO", 0.5, octave_low=28)
            drums(song, start, 88, {KICK: "x..x..x.x.......", SNARE: "......x.....x.x." if last else "......x.........",
                                    LOW_TOM: "...........x..xx" if last else "", MID_TOM: "..........x..x.." if last else ""})
            return
        bass_line(song, 3, chords, start, 92 + lift // 3, "RROR" "RRFR" if len(chords) == 1 else "RROR", 0.5, octave_low=28)
        if parts.get("stabs") or final:
            for hit in (0, 1.5, 3):
                upper = voice(chords[-1 if hit >= 2 and len(chords) > 1 else 0][2], state["arp"], 60, 79)
                state["arp"] = upper
                for n in upper:
                    song.note(0 if not final else 4, start + hit, 0.4, n, 72)
        if parts.get("brass"):
            for offset, length, chord in chords:
                upper = voice(chord, state["strum"], 55, 72)
                state["strum"] = upper
                for n in upper:
                    song.note(4, start + offset, length * 0.9, n, 68)
        if build is not None:
            # The snare climbs from quarters to sixteenths and the whole kit gets louder.
            roll = ["....x.......x...", "..x...x...x...x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx"][min(3, (build * 8 + bar) // 4)]
            drums(song, start, 66 + lift, {KICK: "x...x...x...x...", SNARE: roll, HAT: "" if build else "x.x.x.x.x.x.x.x.",
                                           RIDE: "x.x.x.x.x.x.x.x." if build else "",
                                           CRASH: "x..............." if bar % 4 == 0 else ""})
            return
        fill = last
        drums(song, start, 84, {
            KICK: "x...x...x...x..." if final else "x.....x.x.......",
            SNARE: "....x.......x.xx" if fill else "....x.......x...",
            HAT: "xoxoxoxoxoxoxoxo" if not final else "x" * 16,
            OPEN_HAT: "" if fill else "..............x.",
            CRASH: "X..............." if bar == 0 else "",
            MID_TOM: "" if not fill else "..........x.....",
            LOW_TOM: "" if not fill else "...........x....",
        })

    lay_out(song, sections, style)
    return song


def battle_final():
    return battle(final=True)


def event():
    """Slow and warm, the reward scenes after a won battle: C major, 66. Piano in flowing
    triplets over a cello, a circle of fifths in A (Cmaj7 Fmaj7 Em7 Am7 Dm7 G7) and a B that
    rises from IV through iii to vi. Form A B A', turning round on Dm7 G7."""
    song = Song("event", 66, seed=53)
    song.instrument(0, PIANO, 100, 60, 80)
    song.instrument(1, PIANO, 96, 68, 80)
    song.instrument(2, SLOW_STRINGS, 80, 64, 95, 40)
    song.instrument(3, CELLO, 84, 46, 80)
    song.instrument(4, CELESTA, 62, 84, 85)
    song.instrument(5, VIOLIN, 80, 74, 90, 30)
    a = ("E5:3 D5:1 E5:2 G5:2 A5:4 G5:2 F5:2 G5:3 F5:1 E5:2 B4:2 C5:4 r:2 E5:2 "
         "F5:3 E5:1 D5:2 A5:2 G5:4 F5:2 D5:2 E5:2 G5:2 C#5:2 E5:2 D5:4 B4:2 G4:2")
    b = ("C6:3 A5:1 F5:2 A5:2 B5:3 G5:1 D5:2 G5:2 G5:3 E5:1 B4:2 E5:2 A5:6 G5:2 "
         "F5:3 E5:1 D5:2 F5:2 G5:3 F5:1 E5:2 G5:2 A5:2 C6:2 B5:2 A5:2 G5:4 F5:2 D5:2")
    a_chords = "Cmaj7 | Fmaj7 | Em7 | Am7 | Dm7 | G7 | Em7 A7 | Dm7 G7"
    sections = [
        Section(a_chords, a, lead=[(1, 0, 92)], strings=True),
        Section("Fmaj7 | G/F | Em7 | Am | Dm7 | Em7 | Fmaj7 | G7sus4 G7", b, lead=[(5, 0, 84), (1, -1, 56)], strings=True),
        Section(a_chords, a, lead=[(1, 0, 94), (4, 0, 54)], strings=True),
    ]

    def style(song, section, bar, start, chords, state):
        arpeggio(song, 0, chords, start, state, 46, [0, 2, 3, 4, 3, 2], 1 / 3, low=36, high=74)
        for offset, length, chord in chords:
            song.note(3, start + offset, length * 0.97, nearest(chord.bass, 42), 64)
        pad(song, 2, chords, start, state, 56 if section.parts.get("strings") else 42)
        if bar % 4 == 3:
            song.note(4, start + 2, 2, voice(chords[0][2], None, 84, 96)[-1], 52)

    lay_out(song, sections, style)
    return song


PIECES = {"title": title, "story": story, "rivalry": rivalry, "battle": battle, "battle_final": battle_final,
          "event": event}


# --- rendering, looping, levelling --------------------------------------------------------------

def run(*args, capture=False):
    result = subprocess.run(args, check=True, capture_output=True, text=True)
    return result.stderr if capture else None


def read_raw(path):
    data = array.array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    return data


def write_raw(path, data):
    with open(path, "wb") as f:
        data.tofile(f)


def sox_stats(path, *effects):
    """sox's stats of the whole file (after effects): {name: value} for the overall column."""
    text = run("sox", path, "-n", *effects, "stats", capture=True)
    stats = {}
    for line in text.splitlines():
        parts = re.split(r"\s{2,}", line.strip())
        if len(parts) >= 2:
            try:
                stats[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return stats


def loudness(path):
    """Approximate integrated loudness (LUFS): sox's K-weighting (a 38 Hz high-pass and a +4 dB
    shelf from 1.7 kHz), the mean square summed over both channels, no gating. The pieces play
    without silences, so the ungated figure stays within about a decibel of a gated meter."""
    stats = sox_stats(path, "highpass", "38", "treble", "4", "1681", "0.7")
    rms_db = stats["RMS lev dB"]
    return rms_db + 10 * math.log10(2) - 0.691


def render(song):
    os.makedirs(WORK_DIR, exist_ok=True)
    os.makedirs(OUT_DIR, exist_ok=True)
    base = os.path.join(WORK_DIR, song.name)
    song.write_midi(base + ".mid")
    # Each sound font plays its share of the band; the renders are summed.
    mixed = None
    for k, (font, channels) in enumerate(song.font_channels().items()):
        song.write_midi(f"{base}.{k}.mid", only=set(channels))
        run("fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-O", "float", "-T", "raw",
            "-F", f"{base}.{k}.raw", font, f"{base}.{k}.mid")
        part = np.fromfile(f"{base}.{k}.raw", dtype=np.float32).astype(np.float64)
        os.remove(f"{base}.{k}.raw")
        if mixed is None or len(part) > len(mixed):
            part, mixed = (mixed if mixed is not None else np.zeros(0)), part
        mixed[: len(part)] += part
    loop = int(round(song.seconds() * RATE)) * 2
    if len(mixed) < loop:
        mixed = np.concatenate([mixed, np.zeros(loop - len(mixed))])
    # Fold what rings on after the last bar onto the first bars.
    body = mixed[:loop].copy()
    tail = mixed[loop:2 * loop]
    body[: len(tail)] += tail
    # A 10 Hz high-pass takes out the DC and the sub-sonic drift before the level is set.
    # It runs round the loop: primed with the loop's last seconds, so the seam stays exact.
    frames = body.reshape(-1, 2)
    prime = frames[-4 * RATE:]
    sos = butter(2, 10, btype="high", fs=RATE, output="sos")
    filtered = sosfilt(sos, np.concatenate([prime, frames]), axis=0)[len(prime):]
    write_raw(base + ".loop.raw", filtered.astype(np.float32))
    raw = ["-t", "f32", "-r", str(RATE), "-c", "2"]
    run("sox", *raw, base + ".loop.raw", base + ".loop.wav")
    gain = TARGET_LUFS - loudness(base + ".loop.wav")
    peak = sox_stats(base + ".loop.wav")["Pk lev dB"] + gain
    if peak > PEAK_CEILING_DB:
        gain -= peak - PEAK_CEILING_DB
    out = os.path.join(OUT_DIR, song.name + ".ogg")
    run("sox", base + ".loop.wav", "-C", "4", out, "gain", f"{gain:.2f}")
    # The seam for checking: the last two seconds then the first two, as the loop plays them.
    run("sox", out, base + ".seam.wav", "trim", f"{loop // 2 - 2 * RATE}s", "=" + f"{loop // 2}s")
    run("sox", out, base + ".head.wav", "trim", "0", "2")
    run("sox", base + ".seam.wav", base + ".head.wav", base + ".seam-loop.wav")
    os.remove(base + ".loop.raw")
    size = os.path.getsize(out)
    print(f"{song.name}: {song.seconds():.1f} s, gain {gain:+.1f} dB, {loudness(out):.1f} LUFS, "
          f"peak {sox_stats(out)['Pk lev dB']:.1f} dBFS, {size / 1e6:.2f} MB")


def main(names):
    for name in names or PIECES:
        render(PIECES[name]())


if __name__ == "__main__":
    main(sys.argv[1:])
