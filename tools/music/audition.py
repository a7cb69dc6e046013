#!/usr/bin/python3
"""Auditions the two General MIDI sound fonts Debian has, instrument by instrument, by
measurement (there is no listening on the machines that make the music): the same phrase
(a scale, a chord and a repeated note at three velocities) is rendered by each font, and
for each render it prints

  level   the loudest 400 ms, dB (K-weighted): how much the font gives at the same velocity
  dyn     the range between the soft and the loud repeated note, dB: a dead velocity
          response sounds mechanical
  bright  the spectral centroid of the chord, Hz
  hf      the share of energy above 4 kHz, dB under the whole: a sample without it is dull
  floor   the level between notes once the release has ended, dB: hiss or hum in the samples
  steps   the largest sample-to-sample step against the phrase's RMS: a click in a loop point

    /usr/bin/python3 tools/music/audition.py [program ...]   (the programs the pieces use)
"""
import os
import subprocess
import sys

import mido
import numpy as np
from scipy.signal import lfilter

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WORK_DIR = os.path.join(ROOT, "build", "music", "audition")
FONTS = {
    "FluidR3": "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "MuseScore": "/usr/share/sounds/sf3/MuseScore_General.sf3",
}
RATE = 48000
PROGRAMS = {0: "piano", 8: "celesta", 9: "glockenspiel", 10: "music box", 11: "vibraphone", 12: "marimba",
            24: "nylon guitar", 32: "acoustic bass", 33: "finger bass", 34: "pick bass", 40: "violin",
            42: "cello", 45: "pizzicato", 46: "harp", 48: "strings", 49: "slow strings", 61: "brass",
            68: "oboe", 71: "clarinet", 73: "flute", 89: "warm pad"}


def phrase(program):
    """A scale, a held chord, then one note soft, middling and loud, with rests between."""
    low = program in (32, 33, 34, 42)
    base = 36 if low else 60
    notes, t = [], 0.0
    for step in (0, 2, 4, 5, 7, 9, 11, 12):
        notes.append((t, 0.4, base + step, 90))
        t += 0.5
    t += 0.5
    chord_at = t
    for step in (0, 4, 7, 12):
        notes.append((t, 2.0, base + step, 90))
    t += 4.0
    quiet_at = t
    for velocity in (40, 80, 120):
        notes.append((t, 0.8, base + 7, velocity))
        t += 2.5
    return notes, chord_at, quiet_at, t + 2.0


def render(font, program, notes, end):
    os.makedirs(WORK_DIR, exist_ok=True)
    f = mido.MidiFile(ticks_per_beat=480)
    track = mido.MidiTrack()
    f.tracks.append(track)
    events = [(0, 0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(60))),
              (0, 1, mido.Message("program_change", channel=0, program=program)),
              (0, 1, mido.Message("control_change", channel=0, control=91, value=0)),
              (0, 1, mido.Message("control_change", channel=0, control=93, value=0))]
    for start, length, note, velocity in notes:
        events.append((int(start * 480), 3, mido.Message("note_on", channel=0, note=note, velocity=velocity)))
        events.append((int((start + length) * 480), 2, mido.Message("note_off", channel=0, note=note)))
    events.append((int(end * 480), 4, mido.MetaMessage("marker", text="end")))
    events.sort(key=lambda e: (e[0], e[1]))
    now = 0
    for tick, _, message in events:
        track.append(message.copy(time=tick - now))
        now = tick
    mid = os.path.join(WORK_DIR, f"{program}.mid")
    raw = os.path.join(WORK_DIR, f"{program}.raw")
    f.save(mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "0.5", "-r", str(RATE), "-O", "float",
                    "-T", "raw", "-F", raw, font, mid], check=True, capture_output=True)
    x = np.fromfile(raw, dtype=np.float32).reshape(-1, 2).astype(np.float64)
    os.remove(raw)
    os.remove(mid)
    return x


def k_weighted(x):
    b1 = [1.53512485958697, -2.69169618940638, 1.19839281085285]
    a1 = [1, -1.69065929318241, 0.73248077421585]
    b2, a2 = [1.0, -2.0, 1.0], [1, -1.99004745483398, 0.99007225036621]
    return lfilter(b2, a2, lfilter(b1, a1, x, axis=0), axis=0)


def db(v):
    return 10 * np.log10(v + 1e-20)


def measure(x, chord_at, quiet_at):
    power = np.sum(x ** 2, axis=1)
    kp = np.sum(k_weighted(x) ** 2, axis=1)
    w = int(0.4 * RATE)
    level = db(np.max(np.convolve(kp, np.ones(w) / w, mode="valid")))
    notes = []
    for i in range(3):
        at = int((quiet_at + 2.5 * i) * RATE)
        notes.append(db(np.mean(power[at:at + int(0.3 * RATE)])))
    chord = x[int(chord_at * RATE):int((chord_at + 2) * RATE)].mean(axis=1)
    spectrum = np.abs(np.fft.rfft(chord * np.hanning(len(chord)))) ** 2
    freqs = np.fft.rfftfreq(len(chord), 1 / RATE)
    bright = float(np.sum(freqs * spectrum) / np.sum(spectrum))
    hf = db(np.sum(spectrum[freqs > 4000]) / np.sum(spectrum))
    tail = power[int((quiet_at + 2.5 * 2 + 2.2) * RATE):]
    floor = db(np.mean(tail)) if len(tail) else -200.0
    rms = np.sqrt(np.mean(power) / 2)
    steps = float(np.max(np.abs(np.diff(x, axis=0))) / (rms + 1e-12))
    return level, notes[2] - notes[0], bright, hf, floor, steps


def main(programs):
    print(f"{'instrument':14} {'font':10} {'level':>6} {'dyn':>5} {'bright':>7} {'hf':>6} {'floor':>7} {'steps':>6}")
    for program in programs or PROGRAMS:
        notes, chord_at, quiet_at, end = phrase(program)
        for name, font in FONTS.items():
            level, dyn, bright, hf, floor, steps = measure(render(font, program, notes, end), chord_at, quiet_at)
            print(f"{PROGRAMS.get(program, program):14} {name:10} {level:6.1f} {dyn:5.1f} {bright:7.0f} {hf:6.1f} "
                  f"{floor:7.1f} {steps:6.2f}")


if __name__ == "__main__":
    main([int(a) for a in sys.argv[1:]])
