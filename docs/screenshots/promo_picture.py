#!/usr/bin/env python3
"""Draws a stand-in promotion picture (a fan of cards on a night-blue ground) as a PNG, with
the standard library only, for the promotion banner's screenshot. Usage: promo_picture.py OUT"""
import math
import struct
import sys
import zlib

W, H = 600, 800


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def card(cx, cy, w, h, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + dx * c - dy * s, cy + dx * s + dy * c)
            for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]


def main(out):
    cards = [(card(300 + 70 * k, 330 + 8 * abs(k), 170, 240, 12 * k), k) for k in (-2, -1, 0, 1, 2)]
    rows = bytearray()
    for y in range(H):
        rows.append(0)
        t = y / H
        ground = (int(20 + 30 * t), int(24 + 20 * t), int(70 + 60 * t))
        for x in range(W):
            r, g, b = ground
            if x < 14 or y < 14 or x >= W - 14 or y >= H - 14:
                r, g, b = 214, 170, 64
            for poly, k in cards:
                if inside(poly, x, y):
                    r, g, b = (250, 248, 240) if k % 2 == 0 else (196, 30, 52)
            if 520 < y < 600 and abs(x - 300) < 230 and (x // 40 + y // 40) % 2 == 0:
                r, g, b = 214, 170, 64
            rows += bytes((r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1])
