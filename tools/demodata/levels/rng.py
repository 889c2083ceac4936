"""A small seeded random source whose sequence never depends on the Python version."""

MASK64 = (1 << 64) - 1


class Rng:
    """splitmix64: tiny, fast and the same on every interpreter."""

    def __init__(self, seed):
        self._state = seed & MASK64

    def next64(self):
        self._state = (self._state + 0x9E3779B97F4A7C15) & MASK64
        z = self._state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        """A whole number from 0 to n - 1 (n > 0)."""
        return self.next64() % n

    def between(self, lo, hi):
        """A whole number from lo to hi, both included."""
        return lo + self.below(hi - lo + 1)

    def unit(self):
        """A real number in [0, 1)."""
        return (self.next64() >> 11) / float(1 << 53)

    def chance(self, p):
        return self.unit() < p

    def choice(self, items):
        return items[self.below(len(items))]

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]
        return items
