#!/usr/bin/env python3
"""Generates the table's sound effects into assets/sounds/.

Every effect is synthesised here from sines, seeded noise and simple filters,
so the committed WAV files can be rebuilt byte for byte:

    python3 scripts/make_sounds.py            # writes assets/sounds/*.wav
    python3 scripts/make_sounds.py --check    # fails when a file differs

Format: mono, 22050 Hz, 16-bit PCM. Each effect starts and ends at silence
(raised-cosine fades) so that nothing clicks when it starts or is cut off, and
peaks well below full scale so that several can overlap without clipping.
Only the Python standard library is used.
"""

import argparse
import io
import math
import pathlib
import random
import struct
import sys
import wave

RATE = 22050
OUT_DIR = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"


# --- building blocks -------------------------------------------------------

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, sound, at_seconds, gain=1.0):
    """Adds sound into buf starting at at_seconds, growing buf when needed."""
    start = int(round(at_seconds * RATE))
    end = start + len(sound)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, s in enumerate(sound):
        buf[start + i] += s * gain
    return buf


def fade(buf, fade_in=0.002, fade_out=0.008):
    """Raised-cosine fades at both ends: the file starts and ends at zero."""
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    for i in range(min(n_in, len(buf))):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(buf))):
        buf[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    buf[0] = 0.0
    buf[-1] = 0.0
    return buf


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    return [s * peak / top for s in buf]


class Biquad:
    """RBJ cookbook filters; the centre may be moved while running."""

    def __init__(self, kind, freq, q):
        self.kind = kind
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        w = 2 * math.pi * min(freq, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * self.q)
        cw = math.cos(w)
        if self.kind == "band":
            b0, b1, b2 = alpha, 0.0, -alpha
        elif self.kind == "low":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        else:  # high
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        a0 = 1 + alpha
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (-2 * cw / a0, (1 - alpha) / a0)

    def __call__(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def lowpass(buf, freq, q=0.707):
    f = Biquad("low", freq, q)
    return [f(s) for s in buf]


def highpass(buf, freq, q=0.707):
    f = Biquad("high", freq, q)
    return [f(s) for s in buf]


def partials(seconds, voices, attack=0.002):
    """A sum of decaying sines: voices are (freq, amplitude, decay seconds)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    n_att = max(1, int(attack * RATE))
    for freq, amp, decay in voices:
        w = 2 * math.pi * freq / RATE
        for i in range(n):
            env = math.exp(-i / (decay * RATE))
            if i < n_att:
                env *= 0.5 - 0.5 * math.cos(math.pi * i / n_att)
            out[i] += amp * env * math.sin(w * i)
    return out


def noise_burst(rng, seconds, centre, q, decay, attack=0.001, sweep_to=None):
    """Band-passed noise with a fast rise and an exponential tail; the band
    may glide from centre to sweep_to."""
    n = int(seconds * RATE)
    f = Biquad("band", centre, q)
    n_att = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if sweep_to is not None:
            t = i / n
            f.set(centre * (sweep_to / centre) ** t)
        env = math.exp(-i / (decay * RATE))
        if i < n_att:
            env *= 0.5 - 0.5 * math.cos(math.pi * i / n_att)
        out.append(f(rng.uniform(-1, 1)) * env)
    return out


# --- the parts of the effects ---------------------------------------------

def chip_clack(rng, pitch):
    """One clay chip landing on another: a few bright inharmonic modes that
    die within milliseconds, over a tiny burst of noise, softened at the top."""
    p = pitch * rng.uniform(0.96, 1.04)
    tone = partials(0.05, [
        (p, 1.0, 0.011),
        (p * 1.47, 0.55, 0.008),
        (p * 2.09, 0.35, 0.006),
        (p * 2.72, 0.2, 0.004),
    ], attack=0.0006)
    hiss = noise_burst(rng, 0.05, p * 1.8, 1.2, 0.003, attack=0.0004)
    mix_into(tone, hiss, 0.0, 0.6)
    return lowpass(tone, 7000)


def chips(rng, pitch, times, gains=None):
    buf = []
    for k, t in enumerate(times):
        g = gains[k] if gains else rng.uniform(0.75, 1.0)
        mix_into(buf, chip_clack(rng, pitch * rng.uniform(0.93, 1.07)), t, g)
    return buf


def knock(rng):
    """A knuckle on felt-covered wood: a low body with a short tap on top."""
    body = partials(0.09, [(150, 1.0, 0.028), (330, 0.5, 0.018), (610, 0.2, 0.01)], attack=0.0015)
    tap = noise_burst(rng, 0.03, 900, 0.9, 0.004)
    mix_into(body, tap, 0.0, 0.5)
    return lowpass(body, 2500)


def bell(freq, seconds, decay, amp=1.0):
    """A soft bell: a sine with a few quiet, slightly stretched overtones."""
    return partials(seconds, [
        (freq, amp, decay),
        (freq * 2.01, amp * 0.28, decay * 0.6),
        (freq * 3.02, amp * 0.1, decay * 0.35),
    ], attack=0.006)


def soft_tone(freq, seconds, amp=1.0):
    """A rounded tone with a swell and a gentle release (no percussive edge)."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.sin(math.pi * min(1.0, t / seconds)) ** 1.5 * math.exp(-t * 2.0)
        s = math.sin(2 * math.pi * freq * t) + 0.18 * math.sin(4 * math.pi * freq * t)
        out.append(amp * env * s)
    return out


# --- the effects -------------------------------------------------------------

def attention(rng):
    # A soft rising chime, two bell notes a fifth apart.
    buf = silence(0.45)
    mix_into(buf, bell(1046.5, 0.42, 0.16), 0.0, 0.8)
    mix_into(buf, bell(1568.0, 0.33, 0.14), 0.11, 0.7)
    return normalise(fade(buf[: int(0.45 * RATE)], 0.003, 0.04), 0.55)


def bet(rng):
    # Three chips set down one after another.
    buf = chips(rng, 2600, [0.0, 0.055, 0.10])
    buf.extend(silence(0.02))
    return normalise(fade(buf), 0.6)


def call_raise(rng):
    # A call: two chips, a little lower.
    buf = chips(rng, 2400, [0.0, 0.07])
    buf.extend(silence(0.02))
    return normalise(fade(buf), 0.6)


def raise_(rng):
    # A raise: a quick handful of four, brighter, the last one firm.
    buf = chips(rng, 2900, [0.0, 0.04, 0.075, 0.125], [0.7, 0.8, 0.85, 1.0])
    buf.extend(silence(0.02))
    return normalise(fade(buf), 0.62)


def card_dealt(rng):
    # A card flicked across felt: a short band of noise gliding downwards.
    flick = noise_burst(rng, 0.09, 4200, 1.4, 0.022, attack=0.002, sweep_to=1800)
    slap = noise_burst(rng, 0.03, 1200, 1.0, 0.006, attack=0.001)
    buf = silence(0.1)
    mix_into(buf, flick, 0.0, 1.0)
    mix_into(buf, slap, 0.05, 0.5)
    buf = highpass(buf, 300)
    return normalise(fade(buf[: int(0.1 * RATE)], 0.002, 0.015), 0.55)


def check(rng):
    # The double knock on the table.
    buf = silence(0.24)
    mix_into(buf, knock(rng), 0.0, 1.0)
    mix_into(buf, knock(rng), 0.12, 0.85)
    return normalise(fade(buf[: int(0.24 * RATE)], 0.002, 0.02), 0.7)


def chips_moved_to_pot(rng):
    # Bets pushed into the pot: a short slide, then the chips settling.
    slide = noise_burst(rng, 0.12, 1800, 0.8, 0.09, attack=0.03, sweep_to=2600)
    times = [0.05, 0.085, 0.11, 0.15, 0.175, 0.215]
    buf = chips(rng, 2500, times)
    mix_into(buf, slide, 0.0, 0.25)
    buf.extend(silence(0.03))
    return normalise(fade(buf), 0.6)


def chips_moved_from_pot(rng):
    # The pot raked to a winner: a longer, lower cascade of chips.
    slide = noise_burst(rng, 0.25, 1400, 0.7, 0.16, attack=0.04, sweep_to=900)
    times = [0.04 + 0.032 * k + rng.uniform(-0.006, 0.006) for k in range(10)]
    gains = [0.6 + 0.4 * math.sin(math.pi * (k + 0.5) / 10) for k in range(10)]
    buf = chips(rng, 2100, times, gains)
    mix_into(buf, slide, 0.0, 0.3)
    buf.extend(silence(0.04))
    return normalise(fade(buf), 0.6)


def end_break_warning(rng):
    # The break is ending: a gentle two-tone, high then low.
    buf = silence(0.5)
    mix_into(buf, soft_tone(880.0, 0.24), 0.0, 1.0)
    mix_into(buf, soft_tone(659.3, 0.26), 0.22, 1.0)
    return normalise(fade(lowpass(buf, 3500), 0.004, 0.03), 0.5)


def fold(rng):
    # Cards slid away: a swish whose band rises and falls, swelling and fading.
    n = int(0.3 * RATE)
    f = Biquad("band", 700, 1.1)
    buf = []
    for i in range(n):
        t = i / n
        f.set(700 + 2600 * math.sin(math.pi * t) ** 2)
        env = math.sin(math.pi * t) ** 2
        buf.append(f(rng.uniform(-1, 1)) * env)
    return normalise(fade(buf, 0.002, 0.02), 0.5)


def newsnd17(rng):
    # A soft pop: a short sine bubble gliding up.
    n = int(0.12 * RATE)
    buf = []
    phase = 0.0
    for i in range(n):
        t = i / n
        freq = 520 + 560 * t
        phase += 2 * math.pi * freq / RATE
        env = math.sin(math.pi * t) * math.exp(-3.0 * t)
        buf.append(env * (math.sin(phase) + 0.12 * math.sin(2 * phase)))
    return normalise(fade(buf, 0.002, 0.01), 0.5)


EFFECTS = {
    "Attention": attention,
    "Bet": bet,
    "call_raise": call_raise,
    "Card_Dealt": card_dealt,
    "Check": check,
    "chips_moved_from_pot": chips_moved_from_pot,
    "chips_moved_to_pot": chips_moved_to_pot,
    "End_Break_Warning": end_break_warning,
    "Fold": fold,
    "newsnd17": newsnd17,
    "Raise": raise_,
}


def render(name):
    # One seed per effect: editing one effect leaves the others unchanged.
    rng = random.Random(f"holdem-sound-{name}")
    samples = EFFECTS[name](rng)
    pcm = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)
    return out.getvalue(), len(samples) / RATE


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files")
    parser.add_argument("--out", type=pathlib.Path, default=OUT_DIR)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    stale = []
    for name in EFFECTS:
        data, seconds = render(name)
        path = args.out / f"{name}.wav"
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
        print(f"{name + '.wav':28s} {seconds:5.3f} s {len(data):6d} bytes")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
