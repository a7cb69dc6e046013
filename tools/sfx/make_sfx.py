#!/usr/bin/python3
"""Writes the game's sound effects: synthesised here sample by sample (noise, filters, modes of
wood, glass and metal) or played by FluidSynth from a few notes of MIDI, then levelled and
encoded with sox.

    /usr/bin/python3 tools/sfx/make_sfx.py [name ...]     (every effect when none is named)

Outputs: assets/sfx/NAME.ogg and assets/sfx/story/NAME.ogg (Ogg Vorbis, 48 kHz stereo,
quality 4). Each starts at its first sound and ends in silence, with a short fade at both
ends so no edge clicks. The ambient loops (crowd, wind) are built to loop: their slow
modulations repeat exactly every loop and the noise is cross-faded over the seam.

Levels: a one-shot is levelled by its loudest 50 ms (K-weighted RMS) to its target below,
with the peak kept under -6 dBFS; a loop by its mean level. The sound mixer's trim is 0 dB,
so these are what the player hears next to the music (about -21 LUFS in the game) and the
heroine's voice (about -16 dBFS RMS in the game).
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
from scipy.signal import lfilter

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "sfx")
WORK_DIR = os.path.join(ROOT, "build", "sfx")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 48000
PEAK_CEILING_DB = -6.0
# The story's big moments stand out over the music: more room for their peaks.
STORY_PEAK_CEILING_DB = -5.0


# --- signals: lists of floats, mono unless a pair ------------------------------------------------

def n_of(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_of(seconds)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n_of(seconds))]


def mix_into(dest, src, at=0.0, gain=1.0):
    start = n_of(at)
    if len(dest) < start + len(src):
        dest.extend([0.0] * (start + len(src) - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += v * gain
    return dest


def envelope(x, attack, tau, hold=0.0):
    """A linear attack, an optional hold, then an exponential decay with time constant tau."""
    a, h = max(1, n_of(attack)), n_of(hold)
    out = []
    for i, v in enumerate(x):
        if i < a:
            g = i / a
        elif i < a + h:
            g = 1.0
        else:
            g = math.exp(-(i - a - h) / (tau * RATE))
        out.append(v * g)
    return faded_end(out)


def faded_end(x, seconds=0.004):
    """A short fade at the end of a buffer, so a sound cut short there does not click."""
    n = min(len(x), n_of(seconds))
    for i in range(n):
        x[len(x) - n + i] *= 1 - (i + 1) / n
    return x


def shaped(x, points):
    """Multiplies x by a piecewise-linear envelope: [(seconds, gain), ...]."""
    out, k = [], 0
    for i, v in enumerate(x):
        t = i / RATE
        while k + 1 < len(points) and points[k + 1][0] <= t:
            k += 1
        if k + 1 < len(points):
            (t0, g0), (t1, g1) = points[k], points[k + 1]
            g = g0 + (g1 - g0) * (t - t0) / (t1 - t0)
        else:
            g = points[-1][1]
        out.append(v * g)
    return out


def tone(seconds, freq, phase=0.0):
    """A sine; freq is a number or a function of time in seconds."""
    out, p = [], phase
    f = freq if callable(freq) else (lambda t: freq)
    for i in range(n_of(seconds)):
        out.append(math.sin(p))
        p += 2 * math.pi * f(i / RATE) / RATE
    return out


def mode(seconds, freq, tau, amp=1.0, phase=0.0):
    """One decaying partial, as of something struck."""
    w = 2 * math.pi * freq / RATE
    k = math.exp(-1.0 / (tau * RATE))
    out, g = [], amp
    for i in range(n_of(seconds)):
        out.append(g * math.sin(w * i + phase))
        g *= k
    return out


def struck(seconds, partials, rng=None, click=0.0, attack=0.0007):
    """Partials [(freq, tau, amp)], each starting at a random phase, and a short noise click.
    The attack ramp keeps the onset from stepping; the end is faded."""
    out = silence(seconds)
    for freq, tau, amp in partials:
        mix_into(out, mode(seconds, freq, tau, amp, rng.uniform(0, 6.28) if rng else 0.0))
    ramp = max(1, n_of(attack))
    for i in range(min(ramp, len(out))):
        out[i] *= i / ramp
    if click and rng:
        mix_into(out, envelope(highpass(noise(0.006, rng), 2500), 0.0003, 0.0012), gain=click)
    return faded_end(out)


def biquad_coeffs(kind, f, q):
    w = 2 * math.pi * min(f, RATE * 0.45) / RATE
    c, s = math.cos(w), math.sin(w)
    alpha = s / (2 * q)
    if kind == "low":
        b = ((1 - c) / 2, 1 - c, (1 - c) / 2)
    elif kind == "high":
        b = ((1 + c) / 2, -(1 + c), (1 + c) / 2)
    else:  # band, 0 dB at the peak
        b = (alpha, 0.0, -alpha)
    a0 = 1 + alpha
    return (b[0] / a0, b[1] / a0, b[2] / a0, -2 * c / a0, (1 - alpha) / a0)


def biquad(x, kind, f, q=0.707):
    b0, b1, b2, a1, a2 = biquad_coeffs(kind, f, q)
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for v in x:
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def lowpass(x, f, q=0.707):
    return biquad(x, "low", f, q)


def highpass(x, f, q=0.707):
    return biquad(x, "high", f, q)


def bandpass(x, f, q=1.0):
    return biquad(x, "band", f, q)


def sweep(x, kind, freq_of_t, q, block=32):
    """A filter whose frequency moves: freq_of_t(seconds), the coefficients set every block."""
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for start in range(0, len(x), block):
        b0, b1, b2, a1, a2 = biquad_coeffs(kind, freq_of_t(start / RATE), q)
        for v in x[start:start + block]:
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out.append(y)
    return out


def stereo(x, pan=0.0):
    """A mono signal panned (-1 left .. 1 right) as a pair of channels."""
    a = (pan + 1) * math.pi / 4
    return ([v * math.cos(a) * math.sqrt(2) for v in x], [v * math.sin(a) * math.sqrt(2) for v in x])


def mix_pair(dest, src, at=0.0, gain=1.0):
    mix_into(dest[0], src[0], at, gain)
    mix_into(dest[1], src[1], at, gain)
    return dest


def crossfade_loop(x, loop_seconds):
    """x is longer than the loop; what runs past the loop is faded onto the head (equal power:
    the two parts are uncorrelated noise)."""
    n = n_of(loop_seconds)
    over = len(x) - n
    out = x[:n]
    for i in range(over):
        t = i / over
        out[i] = x[i] * math.sin(t * math.pi / 2) + x[n + i] * math.cos(t * math.pi / 2)
    return out


# --- numpy versions for the long ambiences (35 s of several layers is too slow sample by sample)

def np_biquad(x, kind, f, q=0.707):
    b0, b1, b2, a1, a2 = biquad_coeffs(kind, f, q)
    return lfilter([b0, b1, b2], [1.0, a1, a2], x)


def np_sweep(x, kind, freqs, q, block=64):
    """A biquad whose frequency follows freqs (one value a sample, read once a block)."""
    out = np.empty_like(x)
    zi = np.zeros(2)
    for start in range(0, len(x), block):
        b0, b1, b2, a1, a2 = biquad_coeffs(kind, float(freqs[start]), q)
        out[start:start + block], zi = lfilter([b0, b1, b2], [1.0, a1, a2], x[start:start + block], zi=zi)
    return out


def np_periodic(n, loop_n, terms):
    """Sum of sines whose every period divides the loop: [(k, amplitude, phase)]."""
    t = np.arange(n) / loop_n
    return sum(a * np.sin(2 * np.pi * k * t + ph) for k, a, ph in terms)


def np_crossfade_loop(x, loop_n):
    """As crossfade_loop, for an array longer than the loop."""
    over = len(x) - loop_n
    out = x[:loop_n].copy()
    t = np.arange(over) / over
    out[:over] = x[:over] * np.sin(t * np.pi / 2) + x[loop_n:] * np.cos(t * np.pi / 2)
    return out


# --- FluidSynth for the pitched effects -----------------------------------------------------------

def fluid(name, bpm, parts, tail=2.5):
    """parts: [(channel, program, volume, [(beat, beats, note, velocity)])]; channel 9 is drums."""
    os.makedirs(WORK_DIR, exist_ok=True)
    f = mido.MidiFile(ticks_per_beat=480)
    track = mido.MidiTrack()
    f.tracks.append(track)
    events = [(0, 0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(bpm)))]
    end = 0
    for ch, program, volume, notes in parts:
        if ch != 9:
            events.append((0, 1, mido.Message("program_change", channel=ch, program=program)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=7, value=volume)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=91, value=50)))
        for beat, beats, note, velocity in notes:
            on, off = int(beat * 480), int((beat + beats) * 480)
            events.append((on, 3, mido.Message("note_on", channel=ch, note=note, velocity=velocity)))
            events.append((off, 2, mido.Message("note_off", channel=ch, note=note, velocity=0)))
            end = max(end, off)
    events.append((end + int(tail * bpm / 60 * 480), 4, mido.MetaMessage("marker", text="end")))
    events.sort(key=lambda e: (e[0], e[1]))
    now = 0
    for tick, _, message in events:
        track.append(message.copy(time=tick - now))
        now = tick
    mid = os.path.join(WORK_DIR, name + ".mid")
    raw = os.path.join(WORK_DIR, name + ".raw")
    f.save(mid)
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-O", "float", "-T", "raw",
                    "-F", raw, SOUND_FONT, mid], check=True, capture_output=True)
    data = array.array("f")
    with open(raw, "rb") as fh:
        data.frombytes(fh.read())
    os.remove(raw)
    return (list(data[0::2]), list(data[1::2]))


def note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    i = 1
    pc = names[name[0]]
    while name[i] in "#b":
        pc += 1 if name[i] == "#" else -1
        i += 1
    return 12 * (int(name[i:]) + 1) + pc


def notes(text, velocity, start=0.0):
    """"C5:1 E5:0.5 r:1" (lengths in beats) -> [(beat, beats, note, velocity)]."""
    out, t = [], start
    for token in text.split():
        pitch, _, length = token.partition(":")
        if pitch != "r":
            out.append((t, float(length), note(pitch), velocity))
        t += float(length)
    return out


def chord(beat, beats, names, velocity):
    return [(beat, beats, note(n), velocity) for n in names.split()]


# --- the effects ------------------------------------------------------------------------------

def card_pick(rng):
    """A card lifted off the table: a short paper flick."""
    x = envelope(bandpass(noise(0.16, rng), 3800, 0.9), 0.002, 0.022)
    mix_into(x, envelope(highpass(noise(0.2, rng), 1500), 0.004, 0.03), gain=0.35)
    mix_into(x, envelope(bandpass(noise(0.01, rng), 6000, 2), 0.0002, 0.002), gain=0.6)
    return stereo(x)


def snap(rng, body=170.0, crisp=3200.0):
    """A card laid down: the crack of its edge on the felt (2-5 kHz, what a phone's speaker
    carries over the music), the slap of the paper and the soft thump of its face."""
    x = envelope(bandpass(noise(0.04, rng), crisp, 0.9), 0.0006, 0.006)
    x = [v * 2.2 for v in x]
    mix_into(x, envelope(bandpass(noise(0.05, rng), 4300, 1.4), 0.0003, 0.003), gain=1.2)
    mix_into(x, envelope(highpass(noise(0.06, rng), 1500), 0.001, 0.012), gain=0.5)
    mix_into(x, envelope(tone(0.12, lambda t: body * (1 - 0.3 * min(1, t / 0.04))), 0.001, 0.028), gain=0.45)
    mix_into(x, envelope(lowpass(noise(0.08, rng), 900), 0.0005, 0.014), gain=0.5)
    return x


def card_place(rng):
    return stereo(snap(rng) + silence(0.08))


def card_draw(rng):
    """A card slid off the stock into the hand: a rising slide, then a soft tap."""
    slide = sweep(noise(0.22, rng), "band", lambda t: 1400 + 2800 * (t / 0.22), 1.1)
    x = shaped(slide, [(0, 0), (0.07, 1), (0.16, 0.5), (0.22, 0)])
    mix_into(x, snap(rng, 210, 3200), at=0.17, gain=0.45)
    return stereo(x + silence(0.06))


def spit(rng):
    """Both players turn their stocks onto the piles at once: a whoosh and two slaps."""
    whoosh = sweep(noise(0.16, rng), "band", lambda t: 900 + 2600 * (t / 0.16), 0.9)
    left, right = stereo(shaped(whoosh, [(0, 0), (0.1, 0.8), (0.16, 0.2)]))
    out = (left, right)
    mix_pair(out, stereo(snap(rng, 150, 2400), -0.35), at=0.13)
    mix_pair(out, stereo(snap(rng, 180, 2900), 0.35), at=0.165, gain=0.9)
    mix_pair(out, (silence(0.12), silence(0.12)), at=0.3)
    return out


def win(rng):
    """A short happy jingle: up a C major arpeggio to a bright held chord."""
    run = notes("C5:0.25 E5:0.25 G5:0.25 C6:0.75 A5:0.25 B5:0.25 C6:2", 96)
    parts = [
        (0, 9, 92, run),                                                    # glockenspiel
        (1, 0, 100, [(b, l, n - 12, v - 8) for b, l, n, v in run[:-1]]
         + chord(2, 2, "C4 E4 G4 C5", 88)),                                 # piano
        (2, 48, 84, chord(2, 2, "G3 C4 E4 G4", 80)),                        # strings
        (3, 45, 96, chord(0, 0.5, "C3", 96) + chord(1, 0.5, "G2", 90) + chord(2, 1, "C3", 96)),
        (9, 0, 90, [(2, 1, 81, 80), (2, 1, 49, 60)]),                       # triangle, cymbal
    ]
    return fluid("win", 150, parts)


def lose(rng):
    """A short sad jingle: falling through A minor to a low, soft close."""
    melody = notes("E5:0.5 D5:0.5 C5:0.5 B4:1 A4:2.5", 84)
    parts = [
        (0, 0, 100, melody + chord(0, 1.5, "A3 C4", 62) + chord(1.5, 1, "G#3 B3 E3", 62)
         + chord(2.5, 2.5, "A2 E3 A3 C4", 70)),
        (1, 73, 80, [(b, l, n, v - 14) for b, l, n, v in melody]),          # flute under the piano
        (2, 42, 84, chord(0, 1.5, "A2", 70) + chord(1.5, 1, "E2", 70) + chord(2.5, 2.5, "A2", 74)),
    ]
    return fluid("lose", 96, parts)


def card_refuse(rng):
    """A drop the pile does not take: a soft, low "uh-uh", two muted wooden knocks falling a
    third, round enough to sit under the card sounds without scolding."""
    x = silence(0.34)
    for at, f, gain in ((0.0, 392.0, 1.0), (0.11, 311.1, 0.85)):
        knock = struck(0.2, [(f, 0.045, 1.0), (f * 2.0, 0.02, 0.25), (f * 0.5, 0.05, 0.35)], rng,
                       attack=0.003)
        mix_into(x, lowpass(knock, 1800), at=at, gain=gain)
        # The tap of the wood, so a phone's small speaker still says it.
        mix_into(x, envelope(bandpass(noise(0.02, rng), 2200, 1.5), 0.0005, 0.004), at=at, gain=1.6 * gain)
    mix_into(x, envelope(lowpass(noise(0.04, rng), 600), 0.001, 0.01), gain=0.25)
    return stereo(x)


def tick(rng, freq, tau, crisp):
    x = envelope(tone(0.05, freq), 0.0005, tau)
    mix_into(x, envelope(bandpass(noise(0.01, rng), 4500, 1.5), 0.0002, 0.0015), gain=crisp)
    return x


def click(rng):
    return stereo(tick(rng, 1750, 0.007, 0.8))


def hover(rng):
    return stereo(tick(rng, 2600, 0.004, 0.3)[: n_of(0.03)])


def soft_bell(seconds, freq, rng):
    return struck(seconds, [(freq, 0.18, 1.0), (freq * 2.01, 0.09, 0.35), (freq * 3.02, 0.05, 0.15)], rng,
                  attack=0.004)


def window_open(rng):
    """A window opens: an airy rise and a soft bell."""
    air = sweep(noise(0.26, rng), "band", lambda t: 600 + 2200 * (t / 0.26), 1.3)
    x = shaped(air, [(0, 0), (0.18, 0.55), (0.26, 0)])
    mix_into(x, soft_bell(1.0, 1318.5, rng), at=0.09, gain=0.5)
    mix_into(x, soft_bell(1.0, 1975.5, rng), at=0.13, gain=0.3)
    return stereo(x)


def window_close(rng):
    """A window closes: an airy fall and a low, short bell."""
    air = sweep(noise(0.22, rng), "band", lambda t: 2600 - 2000 * (t / 0.22), 1.3)
    x = shaped(air, [(0, 0), (0.04, 0.5), (0.22, 0)])
    mix_into(x, struck(0.3, [(987.8, 0.08, 1.0), (1985, 0.04, 0.3)], rng), at=0.0, gain=0.4)
    mix_into(x, struck(0.3, [(659.3, 0.1, 1.0), (1325, 0.05, 0.3)], rng), at=0.07, gain=0.45)
    return stereo(x)


def flash(rng):
    """A bright flash: a sparkling shimmer of high bells over a burst of air."""
    out = (silence(1.8), silence(1.8))
    air = envelope(sweep(noise(0.5, rng), "band", lambda t: 5000 + 5000 * (t / 0.5), 0.8), 0.01, 0.12)
    mix_pair(out, stereo(air), gain=0.6)
    for i, f in enumerate((2093.0, 2637.0, 3136.0, 4186.0, 5274.0)):
        bell = struck(1.7, [(f * rng.uniform(0.998, 1.002), 0.25, 1.0), (f * 2.0, 0.08, 0.2)], rng)
        mix_pair(out, stereo(bell, rng.uniform(-0.6, 0.6)), at=0.015 * i, gain=0.28)
    return out


# --- the story's effects ------------------------------------------------------------------------

def school_chime(rng):
    """The school bell: the Westminster quarters on a soft tubular bell."""
    phrases = ["E5 C5 D5 G4", "G4 D5 E5 C5", "E5 D5 C5 G4", "G4 D5 E5 C5"]
    bell, shimmer = [], []
    for p, phrase in enumerate(phrases):
        for i, name in enumerate(phrase.split()):
            beat = p * 5 + i
            length = 2 if i == 3 else 1
            bell.append((beat, length, note(name), 84 if i == 0 else 76))
            shimmer.append((beat, length, note(name) + 12, 40))
    return fluid("school_chime", 84, [(0, 14, 100, bell), (1, 11, 64, shimmer)], tail=3.5)


def crowd(rng):
    """A festival crowd's murmur, 35 s, looping at an even density: eighty talkers a side, each
    a run of voiced syllables over the whole loop (wrapping round the seam), so the number
    speaking at once hardly changes; under them the breath of the crowd and the street."""
    loop, extra = 35.0, 1.0
    loop_n, total = n_of(loop), n_of(loop + extra)
    nrng = np.random.default_rng(rng.randrange(1 << 30))
    # Vowel colours: the first two formants of a, i, u, e, o.
    vowels = [(750, 1200), (300, 2300), (350, 1300), (480, 1900), (500, 850)]
    out = []
    for side in range(2):
        voiced = [np.zeros(total) for _ in vowels]
        for talker in range(80):
            f0 = rng.uniform(100, 150) if rng.random() < 0.5 else rng.uniform(180, 260)
            env = np.zeros(loop_n)
            t = rng.uniform(0, loop)
            spoken = 0.0
            while spoken < loop:
                length = rng.uniform(0.09, 0.24)
                n = n_of(length)
                idx = (n_of(t) + np.arange(n)) % loop_n
                env[idx] += rng.uniform(0.5, 1.0) * np.sin(np.pi * np.arange(n) / n) ** 2
                gap = rng.uniform(0.03, 0.1) if rng.random() < 0.88 else rng.uniform(0.25, 0.6)
                t += length + gap
                spoken += length + gap
            env = np.concatenate([env, env[: total - loop_n]])
            # The talker's pitch wanders with the phrase; periodic over the loop like the rest.
            drift = 1 + np_periodic(total, loop_n, [(rng.randint(3, 30), 0.06, rng.uniform(0, 6.3))])
            phase = np.cumsum(2 * np.pi * f0 * drift / RATE)
            buzz = np.sign(np.sin(phase)) * 0.3 + np.sin(phase) + 0.4 * np.sin(2 * phase)
            voiced[talker % len(vowels)] += buzz * env
        murmur = np.zeros(total)
        for (f1, f2), v in zip(vowels, voiced):
            murmur += np_biquad(v, "band", f1, 3.0) + 0.7 * np_biquad(v, "band", f2, 4.0)
        murmur = np_biquad(np_biquad(murmur, "low", 3400), "high", 140)
        breath = np_biquad(np_biquad(nrng.uniform(-1, 1, total), "band", 1800, 0.8), "low", 5000)
        street = np_biquad(nrng.uniform(-1, 1, total), "low", 240)
        m = murmur / (np.sqrt(np.mean(murmur ** 2)) + 1e-12)
        b = breath / (np.sqrt(np.mean(breath ** 2)) + 1e-12)
        r = street / (np.sqrt(np.mean(street ** 2)) + 1e-12)
        out.append(np_crossfade_loop(m + 0.35 * b + 0.45 * r, loop_n))
    return (list(out[0]), list(out[1]))


def geta_step(rng, f0, gain):
    """One wooden sandal on stone: the heel and toe of the geta landing a moment apart."""
    def knock(f):
        return struck(0.25, [(f, 0.035, 1.0), (f * 2.31, 0.018, 0.5), (f * 3.9, 0.008, 0.3),
                             (f * 0.52, 0.05, 0.25)], rng, click=0.6)
    x = knock(f0)
    mix_into(x, knock(f0 * 0.94), at=0.045, gain=0.55)
    return [v * gain for v in x]


def geta(rng):
    """カラン コロン: three steps of wooden sandals on a stone street."""
    out = (silence(1.6), silence(1.6))
    mix_pair(out, stereo(geta_step(rng, 1150, 1.0), -0.2), at=0.0)
    mix_pair(out, stereo(geta_step(rng, 860, 0.9), 0.15), at=0.42)
    mix_pair(out, stereo(geta_step(rng, 1100, 0.85), -0.1), at=0.86)
    return out


def wind_chime(rng):
    """A glass wind chime (風鈴) stirred by the breeze: a few strikes of the clapper."""
    out = (silence(4.5), silence(4.5))
    f = 2480.0
    for at, gain in ((0.0, 1.0), (0.55, 0.6), (0.8, 0.45), (1.7, 0.75), (2.5, 0.35)):
        beat = rng.uniform(1.5, 3.5)
        glass = struck(2.0, [(f, 0.9, 1.0), (f + beat, 0.9, 0.6), (f * 2.43, 0.35, 0.45),
                             (f * 4.1, 0.15, 0.25), (f * 6.2, 0.06, 0.15)], rng, click=0.4)
        mix_pair(out, stereo(glass, rng.uniform(-0.3, 0.3)), at=at, gain=gain)
    return out


def taiko_hit(rng, big=1.0):
    skin = tone(0.9, lambda t: 62 + 40 * math.exp(-t / 0.05))
    x = envelope(skin, 0.002, 0.32 * big)
    mix_into(x, envelope(tone(0.3, 175), 0.001, 0.06), gain=0.3)
    mix_into(x, envelope(lowpass(noise(0.1, rng), 1200), 0.0005, 0.02), gain=0.6)
    # The stick's attack on the skin: a short crack that carries on small speakers.
    mix_into(x, envelope(bandpass(noise(0.03, rng), 2400, 1.0), 0.0003, 0.0035), gain=0.9 * big ** 0.5)
    mix_into(x, envelope(tone(0.03, 1150), 0.0003, 0.004), gain=0.25)
    return x


def rim(rng):
    return struck(0.1, [(1650, 0.012, 1.0), (3120, 0.006, 0.5)], rng, click=0.5)


def taiko(rng):
    """A festival drum phrase: don, don, doko don, ka-ka, don don, DON."""
    beat = 60 / 132
    out = (silence(4.8), silence(4.8))
    phrase = [(0, "don", 0.9), (1, "don", 0.8), (2, "don", 0.75), (2.5, "don", 0.6), (3, "don", 0.9),
              (3.5, "ka", 0.6), (3.75, "ka", 0.5), (4, "don", 0.8), (4.5, "don", 0.7), (5, "don", 0.8),
              (6, "DON", 1.0)]
    for b, kind, gain in phrase:
        hit = rim(rng) if kind == "ka" else taiko_hit(rng, 1.6 if kind == "DON" else 1.0)
        mix_pair(out, stereo(hit, 0.3 if kind == "ka" else 0.0), at=b * beat, gain=gain)
    return out


def firework_launch(rng):
    """A firework rising: the pop of the launch and the whistle climbing."""
    length = 1.7
    whistle = tone(length, lambda t: (900 + 1700 * (t / length) ** 1.4) * (1 + 0.02 * math.sin(2 * math.pi * 17 * t)))
    x = shaped(whistle, [(0, 0), (0.15, 0.35), (1.2, 0.5), (1.6, 0.3), (1.7, 0)])
    hiss = shaped(highpass(noise(length, rng), 3000), [(0, 0), (0.1, 0.12), (1.5, 0.06), (1.7, 0)])
    mix_into(x, hiss)
    out = stereo(x)
    mix_pair(out, stereo(envelope(lowpass(noise(0.2, rng), 300), 0.001, 0.04)), gain=1.2)
    return out


def firework_burst(rng):
    """A firework bursting: the boom, its echo and the crackle of the falling sparks."""
    out = (silence(3.6), silence(3.6))
    boom = envelope(lowpass(noise(2.0, rng), 260), 0.004, 0.45)
    mix_into(boom, envelope(tone(1.0, lambda t: 45 + 25 * math.exp(-t / 0.1)), 0.003, 0.3), gain=0.8)
    mix_into(boom, envelope(noise(0.05, rng), 0.0005, 0.008), gain=0.4)
    # A shell's boom overdrives the air: rounded peaks, so it can be loud without clipping.
    top = max(map(abs, boom))
    boom = [math.tanh(2.5 * v / top) for v in boom]
    # The shell's crack as it bursts, ahead of the boom's weight: bright and sharp.
    mix_into(boom, envelope(highpass(noise(0.08, rng), 1800), 0.0003, 0.012), gain=0.5)
    mix_into(boom, envelope(bandpass(noise(0.04, rng), 3000, 1.2), 0.0002, 0.004), gain=0.6)
    mix_pair(out, stereo(boom))
    mix_pair(out, stereo(lowpass(boom, 180)), at=0.38, gain=0.25)      # the echo off the hills
    for _ in range(260):
        t = 0.25 + rng.expovariate(1 / 0.7)
        if t > 3.2:
            continue
        spark = envelope(highpass(noise(0.004, rng), 2000), 0.0002, 0.0008)
        fade = math.exp(-(t - 0.25) / 1.2)
        mix_pair(out, stereo(spark, rng.uniform(-0.8, 0.8)), at=t, gain=0.35 * fade * rng.uniform(0.3, 1.0))
    return out


def wind(rng):
    """Cold winter wind, 36 s, looping: a low roar that swells in gusts at several periods
    (from a slow surge over the whole loop to gusts of a few seconds), the gusts lifting a
    thin whistle. Every modulation repeats exactly once a loop; the noise is cross-faded."""
    loop, extra = 36.0, 1.0
    loop_n, total = n_of(loop), n_of(loop + extra)
    nrng = np.random.default_rng(rng.randrange(1 << 30))
    # Periods of 36, 12, 7.2, 5.1, 3.3 and 2.4 s, shared by both sides with a little spread.
    shared = [(k, a, rng.uniform(0, 6.3)) for k, a in ((1, 0.35), (3, 0.45), (5, 0.4), (7, 0.3), (11, 0.22), (15, 0.12))]
    out = []
    for side in range(2):
        terms = [(k, a, p + rng.uniform(-0.3, 0.3)) for k, a, p in shared]
        shape = np_periodic(total, loop_n, terms)
        shape /= np.max(np.abs(shape))
        gust = np.exp(0.85 * shape)         # gusts rise above a steady blow and fall back
        gust /= np.mean(gust)
        roar = np_sweep(nrng.uniform(-1, 1, total), "low", 260 + 240 * gust, 0.8)
        rush = np_sweep(nrng.uniform(-1, 1, total), "band", 700 + 500 * gust, 0.7)
        pitch = 1 + 0.25 * np_periodic(total, loop_n, [(2, 1.0, rng.uniform(0, 6.3)), (9, 0.4, rng.uniform(0, 6.3))])
        whistle = np_sweep(nrng.uniform(-1, 1, total), "band", 900 * pitch * (0.85 + 0.15 * gust), 12.0)
        roar /= np.sqrt(np.mean(roar ** 2))
        rush /= np.sqrt(np.mean(rush ** 2))
        whistle /= np.sqrt(np.mean(whistle ** 2))
        ch = roar * gust + 0.35 * rush * gust ** 1.5 + 0.18 * whistle * np.maximum(0, gust - 0.9) ** 1.5
        out.append(np_crossfade_loop(np_biquad(ch, "high", 45), loop_n))
    return (list(out[0]), list(out[1]))


def station_chime(rng):
    """The short melody a station plays as a train approaches."""
    melody = notes("C6:0.5 G5:0.5 E5:0.5 G5:0.5 A5:0.5 F5:0.5 A5:0.5 C6:0.5 B5:0.5 G5:0.5 D6:0.5 B5:0.5 C6:2", 88)
    parts = [
        (0, 11, 100, [(b, l, n - 12, v) for b, l, n, v in melody]),          # vibraphone
        (1, 9, 80, [(b, l, n, v - 20) for b, l, n, v in melody]),            # glockenspiel
        (2, 12, 84, chord(0, 1, "C4 E4", 60) + chord(1, 1, "F4 A4", 60) + chord(2, 1, "G4 B4", 60)
         + chord(3, 2, "C4 E4 G4", 66)),                                     # marimba
    ]
    return fluid("station_chime", 132, parts, tail=2.0)


def rail_clacks(rng, distance_at, length, seconds):
    """The wheels over the rail joints beside the listener: each car's four axles."""
    hits = []
    axles = (0.0, 2.1, 13.8, 15.9)
    joint_spacing = 12.5
    step = 0.002
    t, last = 0.0, distance_at(0.0)
    while t < seconds:
        d = distance_at(t)
        for axle in axles:
            for k in range(int(last // joint_spacing), int(d // joint_spacing) + 1):
                mark = k * joint_spacing + axle
                if last < mark <= d:
                    hits.append(t)
        last = d
        t += step
    out = silence(seconds + 0.3)
    for t in hits:
        clack = envelope(lowpass(noise(0.06, rng), 900), 0.0008, 0.018)
        mix_into(clack, envelope(tone(0.08, 110), 0.001, 0.025), gain=0.5)
        mix_into(out, clack, at=t, gain=rng.uniform(0.7, 1.0))
    return out[: n_of(seconds)]


def train_arrive(rng):
    """A train pulling in: the rumble and clatter slowing, the motor winding down, the brakes
    squealing, the stop, and the hiss of the air."""
    seconds, stop = 9.5, 7.2
    v0 = 18.0

    def speed(t):
        return max(0.0, v0 * (1 - t / stop))

    def distance(t):
        t = min(t, stop)
        return v0 * (t - t * t / (2 * stop))

    approach = [(0, 0.15), (2.5, 0.8), (stop, 1.0), (stop + 0.3, 0.25), (seconds, 0.0)]
    rumble = shaped(lowpass(noise(seconds, rng), 160), approach)
    clacks = shaped(rail_clacks(rng, distance, 0, seconds), approach)
    motor = tone(seconds, lambda t: 110 + 300 * speed(t) / v0)
    motor = shaped(motor, [(0, 0.0), (2.0, 0.12), (stop - 0.5, 0.08), (stop, 0.0), (seconds, 0.0)])
    squeal = [math.sin(2 * math.pi * 2950 * i / RATE) + 0.6 * math.sin(2 * math.pi * 3410 * i / RATE)
              for i in range(n_of(seconds))]
    wobble = [0.5 + 0.5 * math.sin(2 * math.pi * 5.3 * i / RATE) for i in range(n_of(seconds))]
    squeal = shaped([a * b for a, b in zip(squeal, wobble)],
                    [(0, 0), (4.6, 0), (5.4, 0.05), (6.8, 0.09), (stop, 0.0), (seconds, 0.0)])
    hiss = shaped(highpass(noise(seconds, rng), 2500),
                  [(0, 0), (stop + 0.35, 0), (stop + 0.4, 0.5), (stop + 0.9, 0.25), (seconds, 0.0)])
    clunk = envelope(lowpass(noise(0.3, rng), 200), 0.003, 0.08)
    left = [0.0] * n_of(seconds)
    for part, gain in ((rumble, 1.6), (clacks, 0.9), (motor, 1.0), (squeal, 1.0), (hiss, 0.12)):
        mix_into(left, part, gain=gain)
    mix_into(left, clunk, at=stop - 0.05, gain=1.2)
    out = stereo(left)
    # The train runs past from left to right, and the far side's reflection lags a little.
    return (out[0], [0.0] * n_of(0.012) + out[1][: -n_of(0.012)])


def departure_bell(rng):
    """A station departure bell: an electric bell's hammer ringing the gong for two seconds."""
    seconds, ringing = 2.8, 2.3
    out = silence(seconds)
    gong = [(1870, 0.09, 1.0), (2530, 0.07, 0.7), (3760, 0.05, 0.45), (5140, 0.03, 0.25)]
    t = 0.0
    while t < ringing:
        mix_into(out, struck(0.4, gong, rng, click=0.3), at=t, gain=rng.uniform(0.75, 1.0))
        t += 1 / 21.0
    return stereo(out[: n_of(seconds)])


def train_depart(rng):
    """A train pulling away: the brakes letting go, the motor winding up, the clatter quickening
    and fading into the distance."""
    seconds = 10.0
    accel = 1.1

    def distance(t):
        return 0.5 * accel * t * t

    away = [(0, 0.6), (1.0, 0.8), (4.5, 1.0), (7.5, 0.35), (seconds, 0.0)]
    release = shaped(highpass(noise(0.7, rng), 2200), [(0, 0), (0.03, 0.6), (0.7, 0.0)])
    rumble = shaped(lowpass(noise(seconds, rng), 160), [(0, 0.3), (4.0, 1.0), (7.5, 0.4), (seconds, 0.0)])
    clacks = shaped(rail_clacks(rng, distance, 0, seconds), away)
    motor = []
    p = 0.0
    for i in range(n_of(seconds)):
        t = i / RATE
        # The inverter's whine climbs in steps as the train gathers speed.
        f = 120 + 90 * t + 40 * math.sin(min(t, 4.0) * 2.6)
        p += 2 * math.pi * f / RATE
        motor.append(math.sin(p) + 0.3 * math.sin(2 * p))
    motor = shaped(motor, [(0, 0.0), (0.8, 0.08), (3.5, 0.12), (7.0, 0.04), (seconds, 0.0)])
    left = [0.0] * n_of(seconds)
    for part, gain in ((release, 0.15), (rumble, 1.6), (clacks, 0.9), (motor, 1.0)):
        mix_into(left, part, gain=gain)
    # It ends with its own fade: the last of the clatter dies away into the distance.
    left = [v * (1.0 if i < n_of(6.0) else math.cos(0.5 * math.pi * (i - n_of(6.0)) / n_of(seconds - 6.0)) ** 2)
            for i, v in enumerate(left)]
    out = stereo(left)
    return ([0.0] * n_of(0.012) + out[0][: -n_of(0.012)], out[1])


# name -> (function, target level in dB, "peak" for one-shots or "mean" for loops)
EFFECTS = {
    "card_pick": (card_pick, -25, "peak"),
    "card_place": (card_place, -23, "peak"),
    "card_draw": (card_draw, -24, "peak"),
    "spit": (spit, -21, "peak"),
    "card_refuse": (card_refuse, -25, "peak"),
    "win": (win, -19, "peak"),
    "lose": (lose, -20, "peak"),
    "click": (click, -25, "peak"),
    "hover": (hover, -31, "peak"),
    "window_open": (window_open, -25, "peak"),
    "window_close": (window_close, -26, "peak"),
    "flash": (flash, -22, "peak"),
    "story/school_chime": (school_chime, -16, "peak"),
    "story/crowd": (crowd, -27, "mean"),
    "story/geta": (geta, -16, "peak"),
    "story/wind_chime": (wind_chime, -20, "peak"),
    "story/taiko": (taiko, -12, "peak"),
    "story/firework_launch": (firework_launch, -17, "peak"),
    "story/firework_burst": (firework_burst, -11, "peak"),
    "story/wind": (wind, -26, "mean"),
    "story/station_chime": (station_chime, -15, "peak"),
    "story/train_arrive": (train_arrive, -16, "peak"),
    "story/departure_bell": (departure_bell, -17, "peak"),
    "story/train_depart": (train_depart, -16, "peak"),
}
LOOPS = {"story/crowd", "story/wind"}
ROUNDED_PEAKS = {"story/taiko", "story/geta", "story/train_depart"}


# --- levelling and encoding ---------------------------------------------------------------------

def sox_stats(path, *effects):
    text = subprocess.run(["sox", path, "-n", *effects, "stats"], check=True, capture_output=True,
                          text=True).stderr
    stats = {}
    for line in text.splitlines():
        parts = re.split(r"\s{2,}", line.strip())
        if len(parts) >= 2:
            try:
                stats[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return stats


K_WEIGHTING = ("highpass", "38", "treble", "4", "1681", "0.7")


def make(name):
    fn, target, measure = EFFECTS[name]
    rng = random.Random(name)
    left, right = fn(rng)
    n = max(len(left), len(right))
    left += [0.0] * (n - len(left))
    right += [0.0] * (n - len(right))
    # Scaled to a half-scale peak for the working files; the level is set afterwards.
    top = max(max(map(abs, left)), max(map(abs, right)), 1e-9)
    left = [v * 0.5 / top for v in left]
    right = [v * 0.5 / top for v in right]
    if name in ROUNDED_PEAKS:
        # A drum's or a train's loudest instants rounded off (about 2.5 dB at the very top, the
        # body untouched), so it can stand out over the music without its peaks clipping the mix.
        left = [math.tanh(2 * v) / 1.52 for v in left]
        right = [math.tanh(2 * v) / 1.52 for v in right]
    os.makedirs(WORK_DIR, exist_ok=True)
    base = os.path.join(WORK_DIR, name.replace("/", "_"))
    data = array.array("f", [0.0]) * (2 * n)
    data[0::2] = array.array("f", left)
    data[1::2] = array.array("f", right)
    with open(base + ".raw", "wb") as f:
        data.tofile(f)
    raw = ["-t", "f32", "-r", str(RATE), "-c", "2"]
    wav = base + ".wav"
    if name in LOOPS:
        # A loop keeps every sample: trimming or fading would open a gap at the seam.
        subprocess.run(["sox", *raw, base + ".raw", wav], check=True)
    else:
        # From the first sound to where it has died away, with 2 ms and 20 ms fades at the ends.
        trimmed = base + ".trimmed.wav"
        subprocess.run(["sox", *raw, base + ".raw", trimmed, "silence", "1", "1s", "-70d",
                        "reverse", "silence", "1", "1s", "-70d", "reverse"], check=True)
        subprocess.run(["sox", trimmed, wav, "fade", "t", "0.002", "-0", "0.02"], check=True)
        os.remove(trimmed)
    os.remove(base + ".raw")
    stats = sox_stats(wav, *K_WEIGHTING)
    level = stats["RMS Pk dB" if measure == "peak" else "RMS lev dB"]
    gain = target - level
    peak = sox_stats(wav)["Pk lev dB"] + gain
    ceiling = STORY_PEAK_CEILING_DB if name.startswith("story/") else PEAK_CEILING_DB
    if peak > ceiling:
        gain -= peak - ceiling
    out = os.path.join(OUT_DIR, name + ".ogg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["sox", wav, "-C", "4", out, "gain", f"{gain:.2f}"], check=True)
    final = sox_stats(out)
    print(f"{name}: {final['Length s']:.2f} s, peak {final['Pk lev dB']:.1f} dBFS, "
          f"{measure} {sox_stats(out, *K_WEIGHTING)['RMS Pk dB' if measure == 'peak' else 'RMS lev dB']:.1f} dB")


def main(names):
    for name in names or EFFECTS:
        make(name)


if __name__ == "__main__":
    main(sys.argv[1:])
