"""Pose tables of the frame sets: the pull, the landing, and the same two inside a cup."""

import math

from creature import Pose


def smoothstep(a, b, x):
    t = min(max((x - a) / (b - a), 0.0), 1.0)
    return t * t * (3 - 2 * t)


# Landing: impact squash, overshoot stretch, a wobbling settle back to the rest pose.
LANDING_SY = [0.70, 0.73, 0.85, 1.03, 1.13, 1.11, 1.03, 0.95, 0.925, 0.95, 0.995, 1.025, 1.02,
              1.008, 0.998, 1.0]
LANDING_LEAN = [0, 0, 0, 0.015, 0.025, 0.012, -0.014, -0.022, -0.012, 0.006, 0.012, 0.006,
                -0.003, -0.004, 0, 0]
LANDING_SQUINT = [0.35, 0.45, 0.75, 1.0, 1.06, 1.04, 1.0] + [1.0] * 9
FALL = Pose(sy=1.12, bulge=-0.12)   # how the jelly arrives: stretched by its flight


def landing_poses():
    base = []
    for k in range(16):
        sy = LANDING_SY[k]
        base.append(Pose(sy=sy, bulge=(1 - sy) * 1.0, lean=LANDING_LEAN[k],
                         squint=LANDING_SQUINT[k]))
    for k, pose in enumerate(base):
        pose.lag = base[k - 2] if k >= 2 else FALL
        pose.tilt = -LANDING_LEAN[k - 2] * 60 if k >= 2 else 0
    base[15].lag = None
    base[15].tilt = 0
    return base


def pull_amount(power):
    """Share of the full pull at this power; a short lift first (anticipation), then the load."""
    lift = 0.035 * math.sin(math.pi * min(power / 0.22, 1.0)) if power < 0.22 else 0.0
    return lift, smoothstep(0.08, 1.0, power)


FULL_PULL_SY = 0.8


def pull_swing(k):
    """Share of a springy accessory's swing-back in pull frame k (0-based): it trails the lean."""
    return 1.0 if k >= 12 else 0.8 + 0.2 * k / 11


def pull_poses():
    poses = []
    for k in range(12):
        power = k / 11
        lift, a = pull_amount(power)
        sy = 1 + lift - (1 - FULL_PULL_SY) * a
        poses.append(Pose(sy=sy, bulge=0.16 * a, squint=1 - 0.22 * a, look=(0, -6 * a),
                          lag=Pose(sy=1 + (sy - 1) * 0.6, bulge=0.2 * a)))
    # Held at full power: a tremble that loops every four frames.
    for j, (d, shake) in enumerate([(-0.014, 1.6), (0.01, -1.2), (-0.008, -1.8), (0.012, 1.2)]):
        sy = FULL_PULL_SY + d
        poses.append(Pose(sy=sy, bulge=0.16, squint=0.74, look=(0, -6), shake=shake,
                          lag=Pose(sy=FULL_PULL_SY + 0.06 - d, bulge=0.25), tilt=shake * 1.5))
    return poses


# Inside a cup the jelly also sinks into the cup and the cup gives a little.
PUDDING_SINK = 44.0     # source px the jelly sinks at full pull
CUP_GIVE = 0.05         # cup height lost at full pull


def pudding_poses():
    """(creature pose, cup height factor) for frames 1..16 of the cup pull."""
    out = []
    for k in range(16):
        power = k / 15
        lift, a = pull_amount(power)
        sy = 1 + lift - 0.2 * a
        pose = Pose(sy=sy, bulge=-0.08 * a, sink=PUDDING_SINK * a, squint=1 - 0.25 * a,
                    look=(0, -7 * a), lag=Pose(sy=1 + (sy - 1) * 0.5, bulge=0.15 * a))
        out.append((pose, 1 - CUP_GIVE * a))
    return out


# The cup's landing: 16 frames over half a second. The jelly hits the bottom of its seat, pops
# back up, and the cup jiggles a beat behind it.
CUP_LAND_SY = [0.8, 0.81, 0.88, 1.0, 1.1, 1.12, 1.06, 0.98, 0.94, 0.95, 0.99, 1.02, 1.02,
               1.008, 1.0, 1.0]
CUP_LAND_SINK = [30, 30, 22, 8, -6, -10, -6, 2, 6, 5, 1, -2, -2, -1, 0, 0]
CUP_LAND_GIVE = [0.93, 0.92, 0.94, 0.985, 1.025, 1.03, 1.015, 0.995, 0.985, 0.99, 1.0, 1.006,
                 1.005, 1.0, 1.0, 1.0]
CUP_LAND_SQUINT = [0.35, 0.4, 0.7, 1.0, 1.06, 1.05, 1.0] + [1.0] * 9


def cup_landing_poses():
    base = []
    for k in range(16):
        sy = CUP_LAND_SY[k]
        # The cup's walls hold the base, so a squash spills over the top instead.
        base.append(Pose(sy=sy, bulge=-(1 - sy) * 0.5 if sy < 1 else 0.0, sink=CUP_LAND_SINK[k],
                         squint=CUP_LAND_SQUINT[k]))
    for k, pose in enumerate(base):
        pose.lag = base[k - 2] if k >= 2 else FALL
    base[15].lag = None
    return [(pose, CUP_LAND_GIVE[k]) for k, pose in enumerate(base)]
