#!/usr/bin/env python3
"""Prints the characters the browser build's fonts keep, as fontTools' --unicodes list.

Latin with its accents (whatever a player's or an opponent's name may hold), the usual
punctuation and currency signs, the replacement character, and every other character the game
itself writes: found in the language files and in the sources' strings (as UTF-8 or as \\u
escapes), so that a symbol added to the game is in the fonts of the next build.

    web/font_characters.py ROOT
"""
import os
import re
import sys

FIXED = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0xFFFD, 0xFFFD)]
FOLDERS = ['app', 'board', 'bus', 'content', 'flow', 'hud', 'platform', 'presentation', 'rules',
           'screens', 'sim', 'tutorial']
ESCAPE = re.compile(r'\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})')


def used(root):
    found = set()
    for folder in FOLDERS:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if not name.endswith(('.cpp', '.h', '.json')):
                    continue
                with open(os.path.join(directory, name), encoding='utf-8', errors='replace') as f:
                    text = f.read()
                found.update(ord(c) for c in text if ord(c) > 0x7E and c != '\ufffd')
                for m in ESCAPE.finditer(text):
                    found.add(int(m.group(1) or m.group(2), 16))
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit('usage: web/font_characters.py ROOT')
    extra = sorted(c for c in used(sys.argv[1]) if not any(a <= c <= b for a, b in FIXED))
    ranges = [f'U+{a:04X}-{b:04X}' if a != b else f'U+{a:04X}' for a, b in FIXED]
    print(','.join(ranges + [f'U+{c:04X}' for c in extra]))


main()
