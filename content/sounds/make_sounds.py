#!/usr/bin/env python3
"""Makes every sound and music loop of the game, the same bytes on every run.

    python3 content/sounds/make_sounds.py           # writes the .wav files and README.md beside this script
    python3 content/sounds/make_sounds.py --check   # makes them in memory and compares them with the files

Everything is synthesised here from sine waves and filtered noise (Python's standard library only: math, random with
fixed seeds, struct and wave), as mono 16-bit sound at 22,050 samples a second. Each sound is a function below whose
first line says what it is; README.md's table is written from them.

The effects start and end on silence and peak at -1 dBFS; their levels in the game's mix are the gains of
content/sounds.json. The two music loops are rendered round a circle: a note that rings past the loop's end is added
at its start, so the last sample leads into the first like any two neighbours and the loop joins without a click.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
HERE = Path(__file__).resolve().parent
TWO_PI = 2.0 * math.pi
NYQUIST_GUARD = 0.45 * RATE  # partials above this are left out: nothing shrill, nothing folding back


def midi(note):
    """The frequency of a MIDI note number (A4 = 69 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


# ---------------------------------------------------------------------------------------------------------------------
# Building blocks


def partial_tone(freq, seconds, partials, attack=0.003, release=0.03, hold=None, glide=None, vibrato=None):
    """A tone as a sum of partials: (ratio, amplitude, decay time constant in seconds or None for no decay).

    `hold` is how long the note is held before its release (default: until the release ends it with the length), so
    every tone ends on silence; `glide` (to_freq, seconds) bends the pitch; `vibrato` (depth in semitones, rate in Hz,
    delay in seconds) wavers it gently."""
    n = samples(seconds)
    release_n = max(1, samples(release))
    hold_n = max(0, n - release_n if hold is None else min(n - release_n, samples(hold)))
    attack_n = max(1, samples(attack))
    out = [0.0] * n
    # The pitch of each sample (as a phase step), shared by every partial.
    steps = [freq] * n
    if glide is not None:
        to_freq, glide_seconds = glide
        glide_n = max(1, samples(glide_seconds))
        ratio = to_freq / freq
        for i in range(n):
            steps[i] = freq * ratio ** min(1.0, i / glide_n)
    if vibrato is not None:
        depth, rate, delay = vibrato
        delay_n = samples(delay)
        for i in range(delay_n, n):
            fade = min(1.0, (i - delay_n) / (0.3 * RATE))
            steps[i] *= 2.0 ** (depth * fade * math.sin(TWO_PI * rate * i / RATE) / 12.0)
    for ratio, amplitude, tau in partials:
        if freq * ratio >= NYQUIST_GUARD:
            continue
        decay = math.exp(-1.0 / (tau * RATE)) if tau else 1.0
        level = amplitude
        phase = 0.0
        scale = TWO_PI * ratio / RATE
        sin = math.sin
        for i in range(n):
            if steps[i] * ratio < NYQUIST_GUARD:
                out[i] += level * sin(phase)
            phase += scale * steps[i]
            level *= decay
    for i in range(n):
        gain = 1.0
        if i < attack_n:
            gain = 0.5 - 0.5 * math.cos(math.pi * i / attack_n)
        if i >= hold_n:
            gain *= max(0.0, 1.0 - (i - hold_n) / release_n)
        out[i] *= gain
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def lowpass(signal, cutoff, poles=1):
    """A low-pass of one-pole stages, 6 dB an octave each."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    out = signal
    for _ in range(poles):
        y = 0.0
        stage = []
        for x in out:
            y += a * (x - y)
            stage.append(y)
        out = stage
    return out


def bandpass(signal, centre, q, centre_to=None):
    """A resonant band-pass (biquad, constant peak gain), its centre swept from `centre` to `centre_to`."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = len(signal)
    b0 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(signal):
        if i % 16 == 0:
            f = centre if centre_to is None else centre * (centre_to / centre) ** (i / max(1, n - 1))
            w = TWO_PI * f / RATE
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out.append(y)
    return out


def envelope(signal, attack, decay_tau=None, release_at=None, release=0.02):
    """Shapes a signal: a raised-cosine attack, an exponential decay, a linear release from `release_at`."""
    n = len(signal)
    attack_n = max(1, samples(attack))
    release_from = n if release_at is None else samples(release_at)
    release_n = max(1, samples(release))
    decay = math.exp(-1.0 / (decay_tau * RATE)) if decay_tau else 1.0
    level = 1.0
    out = []
    for i, x in enumerate(signal):
        gain = level
        if i < attack_n:
            gain *= 0.5 - 0.5 * math.cos(math.pi * i / attack_n)
        if i >= release_from:
            gain *= max(0.0, 1.0 - (i - release_from) / release_n)
        out.append(x * gain)
        level *= decay
    return out


def add(into, signal, at=0.0, gain=1.0, wrap=False):
    """Adds `signal` into `into` from `at` seconds; with `wrap`, what runs past the end comes round to the start."""
    start = samples(at)
    n = len(into)
    for i, x in enumerate(signal):
        j = start + i
        if j >= n:
            if not wrap:
                into.extend([0.0] * (j - n + 1))
                n = len(into)
            else:
                j %= n
        into[j] += gain * x


def silence(seconds):
    return [0.0] * samples(seconds)


def finish(signal, peak_db=-1.0, edge=0.004):
    """Fades the very ends to silence and scales the peak to `peak_db` dBFS."""
    out = list(signal)
    edge_n = min(len(out) // 2, max(1, samples(edge)))
    for i in range(edge_n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / edge_n)
        out[i] *= g
        out[-1 - i] *= g
    out[0] = 0.0
    out[-1] = 0.0
    return normalise(out, peak_db)


def normalise(signal, peak_db):
    peak = max(abs(x) for x in signal) or 1.0
    scale = 10.0 ** (peak_db / 20.0) / peak
    return [x * scale for x in signal]


# Timbres: (ratio, amplitude, decay) lists.
def mallet(decay=0.06):
    """A marimba bar: the fundamental, its bright fourth partial dying fast, a faint tenth."""
    return [(1.0, 1.0, decay), (3.93, 0.22, decay * 0.22), (9.2, 0.05, decay * 0.08)]


def bell(decay=0.3):
    """A small bell: a sine with a few soft inharmonic partials."""
    return [(1.0, 1.0, decay), (2.0, 0.22, decay * 0.5), (2.76, 0.12, decay * 0.35), (5.4, 0.04, decay * 0.15)]


def soft_brass():
    """A warm horn: harmonics falling off fast, nothing above the sixth."""
    return [(float(h), 1.0 / h ** 1.6, None) for h in range(1, 7)]


def electric_piano(decay=0.9):
    return [(1.0, 1.0, decay), (2.0, 0.28, decay * 0.45), (3.0, 0.07, decay * 0.25), (7.0, 0.015, 0.02)]


def kalimba(decay=0.5):
    return [(1.0, 1.0, decay), (5.95, 0.07, 0.02), (3.0, 0.05, decay * 0.2)]


def plucked_bass(decay=0.45):
    return [(1.0, 1.0, decay), (2.0, 0.35, decay * 0.5), (3.0, 0.1, decay * 0.3)]


def flute():
    return [(1.0, 1.0, None), (2.0, 0.12, None), (3.0, 0.04, None)]


def knock(freq, rng, seconds=0.12):
    """A wooden knock: a short low tone and a brush of band-passed noise."""
    tone = partial_tone(freq, seconds, [(1.0, 1.0, 0.03), (2.7, 0.35, 0.01)], attack=0.001)
    brush = envelope(lowpass(bandpass(noise(seconds, rng), 1400, 1.2), 2500, 2), 0.0005, 0.012)
    return [t + 0.6 * b for t, b in zip(tone, brush)]


# ---------------------------------------------------------------------------------------------------------------------
# The effects. Each returns its samples; the first line of its text is its description in README.md.

PEG_NOTES = [72, 74, 76, 79, 81, 84, 86, 88]  # C5 D5 E5 G5 A5 C6 D6 E6: a major pentatonic climb
NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def peg(variant):
    """Peg tick: a marimba plink; each further cone one ball hits rings one step higher on a pentatonic scale.

    Made: a sine with a marimba's 3.93× and 9.2× partials, decaying in 45 ms, and a 2 ms click of low-passed noise;
    the variant's note is in the sound column."""
    rng = random.Random(100 + variant)
    freq = midi(PEG_NOTES[variant])
    tone = partial_tone(freq, 0.16, mallet(0.045), attack=0.0015)
    click = envelope(lowpass(noise(0.16, rng), 3000), 0.0005, 0.002)
    out = [t + 0.12 * c for t, c in zip(tone, click)]
    # Higher ticks sound louder to the ear: each step a little lower.
    return finish(out, -1.0 - 0.5 * variant)


def pay_soft():
    """Coins: two quick bright notes, B5 then E6, a coin's ting.

    Made: two sines with their 2nd and 3rd harmonics, decaying in 80 and 160 ms, 75 ms apart."""
    out = silence(0.45)
    add(out, partial_tone(midi(83), 0.2, [(1, 1, 0.08), (2, 0.25, 0.04), (3, 0.1, 0.02)], attack=0.002))
    add(out, partial_tone(midi(88), 0.38, [(1, 1, 0.16), (2, 0.25, 0.07), (3, 0.1, 0.03)], attack=0.002), 0.075)
    return finish(out)


def pay_hard():
    """Gems: a glassy rising arpeggio, C6 E6 G6, with bell partials.

    Made: three bell tones (a sine with 2×, 2.76× and 5.4× partials) 55 ms apart."""
    out = silence(0.7)
    for k, note in enumerate((84, 88, 91)):
        add(out, partial_tone(midi(note), 0.55, bell(0.22), attack=0.002), 0.055 * k, 1.0 - 0.12 * k)
    return finish(out)


def pay_balls():
    """Balls: two round bloops that bend upwards, as balls pop out.

    Made: two sines gliding up an octave in 90 ms, with a faint 2nd harmonic."""
    out = silence(0.32)
    add(out, partial_tone(330, 0.16, [(1, 1, 0.05), (2, 0.15, 0.03)], attack=0.004, glide=(660, 0.09)))
    add(out, partial_tone(440, 0.2, [(1, 1, 0.06), (2, 0.15, 0.03)], attack=0.004, glide=(880, 0.09)), 0.09, 0.85)
    return finish(out)


def pay_item():
    """Keys and fruits: a soft pop, then a chiming fifth (A5 and E6).

    Made: a 50 ms sine falling 800 to 300 Hz, then two bell tones."""
    out = silence(0.6)
    add(out, partial_tone(800, 0.05, [(1, 1, 0.012)], attack=0.001, glide=(300, 0.03)), 0.0, 0.7)
    add(out, partial_tone(midi(81), 0.5, bell(0.18), attack=0.002), 0.04)
    add(out, partial_tone(midi(88), 0.5, bell(0.18), attack=0.002), 0.07, 0.7)
    return finish(out)


def bucket():
    """Bucket catch: a hollow wooden thunk with a brush of air, the ball landing in the cup.

    Made: a 190 Hz tone with 2.3× and 3.9× partials gliding down to 130 Hz, and band-passed noise at 1.1 kHz."""
    rng = random.Random(7)
    out = silence(0.32)
    add(out, partial_tone(190, 0.3, [(1, 1, 0.07), (2.3, 0.3, 0.02), (3.9, 0.08, 0.01)], attack=0.002,
                          glide=(130, 0.12)))
    add(out, envelope(lowpass(bandpass(noise(0.1, rng), 1100, 0.9), 2000, 2), 0.002, 0.02), 0.0, 0.5)
    return finish(out)


def tube_draw():
    """Tube draw: a breathy whoosh rising through the tube, ending in a soft low pop.

    Made: white noise through two band-passes sweeping 350 Hz to 1.8 kHz under a rise-and-fall envelope, then a sine
    falling 320 to 160 Hz."""
    rng = random.Random(11)
    length = 0.5
    air = lowpass(bandpass(bandpass(noise(length, rng), 350, 2.5, centre_to=1800), 350, 2.5, centre_to=1800), 2500, 2)
    n = len(air)
    air = [x * math.sin(math.pi * i / n) ** 1.5 for i, x in enumerate(air)]
    out = silence(0.6)
    add(out, air)
    add(out, partial_tone(320, 0.12, [(1, 1, 0.03), (2, 0.2, 0.01)], attack=0.003, glide=(160, 0.06)), 0.44, 0.3)
    return finish(out)


def number_reveal():
    """Number reveal: a quick upward blip, then a clear bell on C6.

    Made: a 40 ms sine gliding 600 to 1200 Hz, then a bell tone."""
    out = silence(0.7)
    add(out, partial_tone(600, 0.04, [(1, 1, 0.015)], attack=0.001, glide=(1200, 0.03)), 0.0, 0.5)
    add(out, partial_tone(midi(84), 0.65, bell(0.3), attack=0.002), 0.03)
    return finish(out)


def card_mark():
    """Card mark: a soft stamp on the card, a thump with a little ding.

    Made: a 220 Hz thump falling to 170 Hz, a 6 ms tick of band-passed noise, a quiet G5 bell."""
    rng = random.Random(13)
    out = silence(0.3)
    add(out, partial_tone(220, 0.12, [(1, 1, 0.035), (2, 0.2, 0.015)], attack=0.001, glide=(170, 0.05)))
    add(out, envelope(lowpass(bandpass(noise(0.05, rng), 1800, 1.5), 3000, 2), 0.0005, 0.006), 0.0, 0.4)
    add(out, partial_tone(midi(79), 0.25, bell(0.08), attack=0.002), 0.015, 0.35)
    return finish(out)


def fanfare_note(note, seconds, hold, gain=1.0):
    tone = partial_tone(midi(note), seconds, soft_brass(), attack=0.018, release=0.25, hold=hold,
                        vibrato=(0.12, 5.5, 0.25))
    return lowpass([x * gain for x in tone], 2600)


def line():
    """Line: a short horn fanfare, C5 E5 G5 up to a held C major chord with a bell on top.

    Made: horn notes of six harmonics falling off as 1/n^1.6, low-passed at 2.6 kHz, with a slow vibrato; a bell on
    E6."""
    out = silence(1.5)
    for k, note in enumerate((72, 76, 79)):
        add(out, fanfare_note(note, 0.35, 0.1), 0.11 * k, 0.8)
    for note in (72, 76, 79, 84):
        add(out, fanfare_note(note, 1.1, 0.75, 0.55), 0.33)
    add(out, partial_tone(midi(88), 0.9, bell(0.3), attack=0.002), 0.33, 0.25)
    return finish(out)


def full_card():
    """Full card: the big fanfare, a horn cadence F, G, C with a rising run of bells and a soft drum roll under it.

    Made: the horn of the line fanfare in three chords, six bell tones from C6 up, and noise low-passed four times
    at 160 Hz for the roll."""
    rng = random.Random(17)
    out = silence(2.6)
    for k, note in enumerate((72, 76, 79, 84)):
        add(out, fanfare_note(note, 0.3, 0.09), 0.09 * k, 0.75)
    for start, chord in ((0.42, (65, 69, 72)), (0.72, (67, 71, 74))):
        for note in chord:
            add(out, fanfare_note(note, 0.45, 0.22, 0.5), start)
    for note in (60, 72, 76, 79, 84):
        add(out, fanfare_note(note, 1.8, 1.35, 0.45), 1.02)
    for k, note in enumerate((84, 86, 88, 91, 93, 96)):
        add(out, partial_tone(midi(note), 0.6, bell(0.2), attack=0.002), 1.02 + 0.07 * k, 0.22)
    roll = envelope(lowpass(noise(1.0, rng), 160, 4), 0.4, None, release_at=0.85, release=0.15)
    add(out, roll, 0.1, 0.9)
    return finish(out)


def chest_open():
    """Chest opening: a wooden creak as the lid lifts, then a sparkling shimmer as it falls open.

    Made: a 105 Hz tone of four harmonics with a fast 1.5-semitone vibrato through a band-pass (the creak), a wooden
    knock, eight bell tones."""
    rng = random.Random(19)
    out = silence(2.0)
    creak = partial_tone(105, 0.8, [(1, 1, None), (2, 0.5, None), (3, 0.3, None), (4, 0.15, None)], attack=0.08,
                         release=0.2, hold=0.6, vibrato=(1.5, 9.0, 0.0))
    creak = lowpass(bandpass(creak, 600, 0.7), 1500)
    add(out, creak, 0.0, 0.8)
    add(out, knock(160, rng, 0.15), 0.85, 0.7)
    for k, note in enumerate((72, 76, 79, 84, 88, 91, 88, 84)):
        add(out, partial_tone(midi(note), 0.5, bell(0.18), attack=0.002), 0.95 + 0.06 * k, 0.5)
    return finish(out)


def purchase():
    """Purchase: a soft cash-register ring, two bells a fifth apart and a few coin pings.

    Made: a burst of band-passed noise, two bell tones, four short sines between 1.9 and 2.3 kHz."""
    rng = random.Random(23)
    out = silence(0.8)
    add(out, envelope(lowpass(bandpass(noise(0.06, rng), 2500, 1.0), 3500, 2), 0.001, 0.015), 0.0, 0.35)
    add(out, partial_tone(midi(81), 0.6, bell(0.22), attack=0.002), 0.04)
    add(out, partial_tone(midi(88), 0.6, bell(0.22), attack=0.002), 0.1, 0.8)
    for k in range(4):
        ping = partial_tone(rng.uniform(1900, 2300), 0.1, [(1, 1, 0.025)], attack=0.001)
        add(out, ping, 0.16 + 0.045 * k + rng.uniform(0, 0.015), 0.18)
    return finish(out)


def build():
    """Construction: five hammer knocks in time with the hammer's swing, a low rumble as the building rises, a chime
    when it stands.

    Made: wooden knocks (a short tone with a 2.7× partial and a brush of band-passed noise) 0.6 s apart from 0.8 s,
    noise low-passed at 120 Hz, three bell tones at 3.35 s."""
    rng = random.Random(29)
    out = silence(3.9)
    # The hammer comes in over 0.5 s, then strikes every 0.6 s; the building rises from 1.3 s to 3.1 s.
    for k in range(5):
        add(out, knock(280 + 25 * rng.uniform(-1, 1), rng), 0.8 + 0.6 * k, 0.9)
    rumble = envelope(lowpass(noise(1.9, rng), 120, 4), 0.5, None, release_at=1.5, release=0.4)
    add(out, rumble, 1.3, 1.6)
    for k, note in enumerate((79, 84, 88)):
        add(out, partial_tone(midi(note), 0.45, bell(0.18), attack=0.002), 3.35 + 0.06 * k, 0.45)
    return finish(out)


def collect():
    """Collection: a bubble pops, then a quick harp run up the pentatonic scale.

    Made: a sine gliding 400 to 950 Hz in 40 ms, then six plucked tones (a sine with 2nd and 3rd harmonics) 45 ms
    apart."""
    out = silence(0.8)
    add(out, partial_tone(400, 0.06, [(1, 1, 0.02)], attack=0.001, glide=(950, 0.04)), 0.0, 0.6)
    for k, note in enumerate((72, 74, 76, 79, 81, 84)):
        add(out, partial_tone(midi(note), 0.45, [(1, 1, 0.15), (2, 0.3, 0.06), (3, 0.1, 0.03)], attack=0.002),
            0.05 + 0.045 * k, 0.6 + 0.05 * k)
    return finish(out)


def tap():
    """Button tap: a short soft tock.

    Made: a 900 Hz sine falling to 620 Hz in 15 ms, decaying in 18 ms."""
    return finish(partial_tone(900, 0.07, [(1, 1, 0.018), (2, 0.12, 0.008)], attack=0.001, glide=(620, 0.015)))


def out_of_balls():
    """Out of balls: a gentle low two-note "uh-oh", E4 falling to C4, in a muted hollow tone.

    Made: two tones of odd harmonics (1, 3, 5), low-passed at 1.4 kHz, the second bending down a semitone."""
    out = silence(0.75)
    hollow = [(1, 1, None), (3, 0.3, None), (5, 0.1, None)]
    add(out, lowpass(partial_tone(midi(64), 0.22, hollow, attack=0.01, release=0.05, hold=0.17), 1400))
    add(out, lowpass(partial_tone(midi(60), 0.5, hollow, attack=0.01, release=0.2, hold=0.3, glide=(midi(59), 0.4)),
                     1400), 0.2)
    return finish(out)


def video_start():
    """Video start: a soft sweep upwards and a bell, as the video comes up.

    Made: a sine with its 2nd harmonic gliding 300 to 900 Hz, then a bell tone."""
    out = silence(0.7)
    add(out, partial_tone(300, 0.4, [(1, 1, None), (2, 0.2, None)], attack=0.05, release=0.15, hold=0.25,
                          glide=(900, 0.35)), 0.0, 0.6)
    add(out, partial_tone(midi(84), 0.5, bell(0.2), attack=0.002), 0.3)
    return finish(out)


def video_end():
    """Video end: a warm strummed C major chord of bells, the game comes back.

    Made: four bell tones (G4 C5 E5 G5) 45 ms apart."""
    out = silence(1.0)
    for k, note in enumerate((67, 72, 76, 79)):
        add(out, partial_tone(midi(note), 0.9, bell(0.3), attack=0.002), 0.045 * k, 0.8)
    return finish(out)


# ---------------------------------------------------------------------------------------------------------------------
# The music loops


def render_loop(bpm, bars, parts):
    """Renders the parts (lists of (beat, beats long, note or None, voice)) round a circle of `bars` bars of 4/4."""
    beat = 60.0 / bpm
    length = samples(bars * 4 * beat)
    out = [0.0] * length
    for voice, events in parts:
        for start, beats, note, gain in events:
            add(out, voice(note, beats * beat), start * beat, gain, wrap=True)
    return out


def chord_events(progression, pattern, voicings, gain):
    """Each bar's chord played in `pattern` ((beat, beats long, which notes) per hit)."""
    events = []
    for bar, name in enumerate(progression):
        for beat, beats, picks in pattern:
            for pick in picks:
                events.append((4 * bar + beat, beats, voicings[name][pick], gain))
    return events


def melody_events(bars, gain):
    return [(4 * bar + beat, beats, note, gain) for bar, notes in enumerate(bars) for beat, beats, note in notes]


def soft_kick(_note, _seconds):
    return partial_tone(70, 0.25, [(1, 1, 0.07)], attack=0.002, glide=(45, 0.08))


def shaker(seed):
    rng = random.Random(seed)
    # The same few grains over and over would buzz: each hit its own.
    grains = [envelope(lowpass(bandpass(noise(0.05, rng), 3000, 1.2), 3500, 2), 0.004, 0.012) for _ in range(16)]
    counter = [0]

    def hit(_note, _seconds):
        counter[0] += 1
        return grains[counter[0] % len(grains)]

    return hit


def board_music():
    """Board music: a light F major tune at 96 beats a minute, a marimba melody over soft electric-piano chords, a
    plucked bass, a soft kick and shaker; 12 bars, 30 s.

    Made: the notes written out in the script, each a tone of partials (marimba, electric piano with 2nd, 3rd and 7th
    partials, plucked bass), a kick of a sine falling 70 to 45 Hz, shaker grains of filtered noise; rendered round
    the loop."""
    progression = ["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "Gm", "C"]
    keys = {"F": (57, 60, 65), "Dm": (57, 62, 65), "Bb": (58, 62, 65), "C": (55, 60, 64), "Am": (57, 60, 64),
            "Gm": (55, 58, 62)}
    bass = {"F": (41, 48), "Dm": (38, 45), "Bb": (46, 41), "C": (48, 43), "Am": (45, 40), "Gm": (43, 38)}
    melody = [
        [(0, 1, 69), (1, 0.5, 72), (1.5, 0.5, 69), (2, 1, 65), (3, 1, 67)],
        [(0, 1.5, 69), (1.5, 0.5, 67), (2, 1, 65), (3, 1, 74)],
        [(0, 1, 74), (1, 0.5, 72), (1.5, 0.5, 70), (2, 1.5, 74), (3.5, 0.5, 77)],
        [(0, 1, 76), (1, 1, 74), (2, 2, 72)],
        [(0, 0.5, 69), (0.5, 0.5, 72), (1, 1, 77), (2, 0.5, 76), (2.5, 0.5, 74), (3, 1, 72)],
        [(0, 1.5, 76), (1.5, 0.5, 72), (2, 1, 69), (3, 1, 72)],
        [(0, 1, 74), (1, 1, 77), (2, 0.5, 74), (2.5, 0.5, 72), (3, 1, 70)],
        [(0, 1, 67), (1, 1, 72), (2, 2, 76)],
        [(0, 1.5, 77), (1.5, 0.5, 76), (2, 1, 74), (3, 1, 69)],
        [(0, 1, 70), (1, 1, 74), (2, 1, 77), (3, 1, 74)],
        [(0, 1, 70), (1, 1, 74), (2, 1, 67), (3, 1, 70)],
        [(0, 1, 72), (1, 0.5, 76), (1.5, 0.5, 74), (2, 1, 72), (3, 1, 67)],
    ]

    def marimba(note, seconds):
        return partial_tone(midi(note), seconds + 0.9, mallet(0.32), attack=0.002, release=0.3, hold=seconds + 0.5)

    def piano(note, seconds):
        return lowpass(partial_tone(midi(note), seconds + 0.6, electric_piano(1.1), attack=0.006, release=0.4,
                                    hold=seconds), 2400)

    def pluck(note, seconds):
        return partial_tone(midi(note), seconds + 0.3, plucked_bass(0.5), attack=0.004, release=0.15, hold=seconds)

    bass_events = []
    for bar, name in enumerate(progression):
        root, fifth = bass[name]
        bass_events += [(4 * bar, 1.4, root, 0.65), (4 * bar + 1.5, 0.4, root, 0.45), (4 * bar + 2, 1.4, fifth, 0.6),
                        (4 * bar + 3.5, 0.4, fifth, 0.4)]
    beats = 4 * len(progression)
    parts = [
        (marimba, melody_events(melody, 0.55)),
        (piano, chord_events(progression, [(0, 1.8, (0, 1, 2)), (2, 1.3, (0, 1, 2)), (3.5, 0.4, (1, 2))], keys,
                             0.16)),
        (pluck, bass_events),
        (soft_kick, [(b, 0.5, None, 0.35) for b in range(0, beats, 2)]),
        (shaker(31), [(b + 0.5, 0.25, None, 0.05 if b % 2 else 0.035) for b in range(beats)]),
    ]
    return normalise(render_loop(96, len(progression), parts), -3.0)


def island_music():
    """Island music: a lazy G major tune at 84 beats a minute, a flute-like melody over kalimba arpeggios, a warm pad, a
    plucked bass and a soft wood-block beat; 12 bars, 34 s.

    Made: a flute of three harmonics with vibrato, a thumb piano (a sine with 3× and 5.95× partials), a pad of two
    slightly detuned sines, a plucked bass, a kick and a wood block; rendered round the loop."""
    progression = ["G", "Em", "C", "D", "G", "Bm", "C", "D", "Em", "C", "Am", "D"]
    triads = {"G": (55, 59, 62), "Em": (52, 55, 59), "C": (48, 52, 55), "D": (50, 54, 57), "Bm": (47, 50, 54),
              "Am": (45, 48, 52)}
    pad = {name: (root + 12, third + 12, fifth + 12) for name, (root, third, fifth) in triads.items()}
    melody = [
        [(0, 1.5, 71), (1.5, 0.5, 69), (2, 1, 67), (3, 1, 74)],
        [(0, 2, 76), (2, 1, 74), (3, 1, 71)],
        [(0, 1.5, 72), (1.5, 0.5, 76), (2, 1, 79), (3, 1, 76)],
        [(0, 2, 78), (2, 1, 76), (3, 1, 74)],
        [(0, 1, 74), (1, 1, 71), (2, 1, 67), (3, 1, 71)],
        [(0, 1.5, 74), (1.5, 0.5, 78), (2, 1, 74), (3, 1, 71)],
        [(0, 1, 76), (1, 1, 79), (2, 1, 76), (3, 1, 72)],
        [(0, 2, 69), (2, 2, 74)],
        [(0, 1.5, 79), (1.5, 0.5, 78), (2, 1, 76), (3, 1, 71)],
        [(0, 1, 72), (1, 1, 76), (2, 2, 79)],
        [(0, 1, 81), (1, 0.5, 79), (1.5, 0.5, 76), (2, 1, 72), (3, 1, 76)],
        [(0, 1.5, 78), (1.5, 0.5, 76), (2, 1, 74), (3, 1, 69)],
    ]

    def soft_flute(note, seconds):
        return lowpass(partial_tone(midi(note), seconds + 0.35, flute(), attack=0.06, release=0.3, hold=seconds,
                                    vibrato=(0.15, 5.0, 0.2)), 2200)

    def thumb_piano(note, seconds):
        return partial_tone(midi(note), 0.9, kalimba(0.35), attack=0.002, release=0.2, hold=0.7)

    def warm_pad(note, seconds):
        detuned = [(1.0, 1.0, None), (1.004, 0.8, None), (2.0, 0.15, None)]
        return lowpass(partial_tone(midi(note), seconds + 1.0, detuned, attack=0.6, release=1.0, hold=seconds), 1200)

    def pluck(note, seconds):
        return partial_tone(midi(note), seconds + 0.3, plucked_bass(0.4), attack=0.004, release=0.15, hold=seconds)

    def wood_block(_note, _seconds):
        return partial_tone(520, 0.12, [(1, 1, 0.025), (2.4, 0.25, 0.008)], attack=0.001, glide=(470, 0.02))

    arpeggio = []
    for bar, name in enumerate(progression):
        root, third, fifth = triads[name]
        for k, note in enumerate((root + 12, fifth + 12, root + 24, third + 24, root + 24, fifth + 12, third + 12,
                                  fifth + 12)):
            arpeggio.append((4 * bar + 0.5 * k, 0.5, note, 0.2 if k % 2 == 0 else 0.15))
    bass_events = []
    for bar, name in enumerate(progression):
        root, _third, fifth = triads[name]
        bass_events += [(4 * bar, 1.8, root - 12, 0.7), (4 * bar + 2.5, 1.3, fifth - 12, 0.55)]
    beats = 4 * len(progression)
    parts = [
        (soft_flute, melody_events(melody, 0.45)),
        (thumb_piano, arpeggio),
        (warm_pad, chord_events(progression, [(0, 3.6, (0, 1, 2))], pad, 0.06)),
        (pluck, bass_events),
        (soft_kick, [(b, 0.5, None, 0.35) for b in range(0, beats, 4)]),
        (wood_block, [(b + offset, 0.25, None, 0.12) for b in range(0, beats, 4) for offset in (1.5, 3.0)]),
        (shaker(37), [(b + 0.5, 0.25, None, 0.03) for b in range(beats)]),
    ]
    return normalise(render_loop(84, len(progression), parts), -3.0)


# ---------------------------------------------------------------------------------------------------------------------
# The files

def catalogue():
    """Every file: (file name, sound name in content/sounds.json, maker, its argument or None)."""
    files = [(f"peg_{k}.wav", f"peg, variant {k} ({NOTE_NAMES[PEG_NOTES[k] % 12]}{PEG_NOTES[k] // 12 - 1})", peg, k)
             for k in range(len(PEG_NOTES))]
    for maker in (pay_soft, pay_hard, pay_balls, pay_item, bucket, tube_draw, number_reveal, card_mark, line,
                  full_card, chest_open, purchase, build, collect, tap, out_of_balls, video_start, video_end):
        files.append((maker.__name__ + ".wav", maker.__name__, maker, None))
    files.append(("music_board.wav", "board (music)", board_music, None))
    files.append(("music_island.wav", "island (music)", island_music, None))
    return files


def description(maker):
    """What a sound is and how it is made, from the two paragraphs of its maker's text."""
    what, _, how = (maker.__doc__ or "").partition("Made:")
    return " ".join(what.split()), " ".join(how.split())


def wav_bytes(signal):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767.0))))) for x in signal)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(frames), b"WAVE", b"fmt ", 16, 1, 1, RATE, RATE * 2,
                         2, 16, b"data", len(frames))
    return header + frames


def read_samples(data):
    count = (len(data) - 44) // 2
    return [v / 32768.0 for v in struct.unpack(f"<{count}h", data[44:44 + 2 * count])]


def analysis(values):
    peak = max(abs(v) for v in values)
    rms = math.sqrt(sum(v * v for v in values) / len(values))
    return peak, rms


def db(value):
    return 20.0 * math.log10(value) if value > 0 else float("-inf")


def loop_join(values):
    """How the loop's end leads into its start: the step across the join, against the largest step inside."""
    inside = max(abs(values[i + 1] - values[i]) for i in range(len(values) - 1))
    return abs(values[0] - values[-1]), inside


README_HEAD = """# Sounds and music

Every sound of the game is made by `make_sounds.py` beside this file, from sine waves and filtered noise, with Python's
standard library alone (math, random with fixed seeds, struct, wave): the same bytes on every run. The files are
committed, so the game needs no step to make them; after a change to the script, run it again:

    python3 content/sounds/make_sounds.py           # writes the .wav files and this README
    python3 content/sounds/make_sounds.py --check   # the files are what the script makes

All are mono 16-bit WAV at 22,050 samples a second. The effects start and end on silence and peak at -1 dBFS (the
higher peg ticks a little lower); their levels in the mix, and how many voices of each may sound at once or start in
one frame, are in `content/sounds.json`. The loops are rendered round a circle, so they join without a click, and
peak at -3 dBFS.

| file | sound | what it is | length | how it is made | peak | RMS |
|---|---|---|---|---|---|---|
"""


def main():
    check = "--check" in sys.argv[1:]
    rows = []
    failures = []
    for name, sound, maker, argument in catalogue():
        values = maker() if argument is None else maker(argument)
        data = wav_bytes(values)
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                failures.append(f"{name}: differs from what the script makes")
        else:
            path.write_bytes(data)
        stored = read_samples(data)
        peak, rms = analysis(stored)
        what, how = description(maker)
        if sound.endswith("(music)"):
            join, inside = loop_join(stored)
            how += f" The step across the join is {join:.4f}, the largest inside {inside:.4f}."
            if join > inside:
                failures.append(f"{name}: the loop clicks at its join")
        elif abs(stored[0]) > 1e-4 or abs(stored[-1]) > 1e-4:
            failures.append(f"{name}: does not start and end on silence")
        if peak >= 1.0:
            failures.append(f"{name}: clips")
        rows.append(f"| `{name}` | {sound} | {what} | {len(stored) / RATE:.2f} s | {how} | {db(peak):.1f} dBFS | "
                    f"{db(rms):.1f} dBFS |")
        print(f"{name:22} {len(stored) / RATE:6.2f} s  peak {db(peak):6.1f} dBFS  rms {db(rms):6.1f} dBFS")
    readme = README_HEAD + "\n".join(rows) + "\n"
    readme_path = HERE / "README.md"
    if check:
        if not readme_path.exists() or readme_path.read_text() != readme:
            failures.append("README.md: differs from what the script writes")
    else:
        readme_path.write_text(readme)
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
