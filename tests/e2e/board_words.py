"""Finds a word of the packaged word list that the tiles on the board can spell."""

from collections import Counter


def load_words(path):
    with open(path, encoding="utf-8") as f:
        return [w for w in (line.strip().lower() for line in f) if w.isalpha() and w.isascii()]


def tile_units(word):
    """The tiles a word needs: one letter a tile, except that "qu" is one QU tile; None when
    the word can't be laid (a Q without its U)."""
    units, i = [], 0
    while i < len(word):
        if word.startswith("qu", i):
            units.append("qu")
            i += 2
        elif word[i] == "q":
            return None
        else:
            units.append(word[i])
            i += 1
    return units


def find_word(tiles, words, min_length=3, max_length=6):
    """A word and the tiles to tap for it, in order, from the settled tiles of the report;
    plain tiles are preferred over power tiles. None when the board spells nothing."""
    settled = [t for t in tiles if t["on_board"] and not t["falling"] and not t["selected"]]
    for pool in ([t for t in settled if t["type"] == "normal"], settled):
        have = Counter(t["letter"].lower() for t in pool)
        best = None
        for word in words:
            if not min_length <= len(word) <= max_length:
                continue
            units = tile_units(word)
            if units is None or Counter(units) - have:
                continue
            if best is None or len(word) > len(best[0]):
                best = (word, units)
        if best is not None:
            word, units = best
            free = list(pool)
            picks = []
            for unit in units:
                tile = next(t for t in free if t["letter"].lower() == unit)
                free.remove(tile)
                picks.append(tile)
            return word, picks
    return None
