"""Reads the PNG files that Chromium's screenshots are, with the standard
library alone: 8 bits a channel, grey, grey and alpha, RGB or RGBA, not
interlaced. The picture comes out as grey levels, one byte a pixel, which
is all a test needs to find dark text on light controls."""

import struct
import zlib

_CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type -> channels


class Picture:
    """A PNG as grey levels: `width`, `height` and `pixels`, row after row."""

    def __init__(self, data):
        if data[:8] != b'\x89PNG\r\n\x1a\n':
            raise ValueError('not a PNG file')
        offset, compressed, header = 8, [], None
        while offset < len(data):
            length, kind = struct.unpack('>I4s', data[offset:offset + 8])
            body = data[offset + 8:offset + 8 + length]
            offset += 12 + length
            if kind == b'IHDR':
                header = struct.unpack('>IIBBBBB', body)
            elif kind == b'IDAT':
                compressed.append(body)
            elif kind == b'IEND':
                break
        width, height, depth, colour, _, _, interlace = header
        if depth != 8 or colour not in _CHANNELS or interlace:
            raise ValueError(f'unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}')
        channels = _CHANNELS[colour]
        rows = _unfilter(zlib.decompress(b''.join(compressed)), width * channels, height, channels)
        self.width, self.height = width, height
        self.pixels = b''.join(_grey_row(row, channels) for row in rows)

    def level(self, x, y):
        return self.pixels[y * self.width + x]

    def ink(self, area, dark):
        """(left, top, width, height) around the pixels darker than `dark`
        inside `area` (left, top, width, height), or None where there are none."""
        x0, y0, width, height = area
        columns, rows = [], []
        for y in range(max(y0, 0), min(y0 + height, self.height)):
            row = y * self.width
            for x in range(max(x0, 0), min(x0 + width, self.width)):
                if self.pixels[row + x] < dark:
                    columns.append(x)
                    rows.append(y)
        if not columns:
            return None
        return min(columns), min(rows), max(columns) - min(columns) + 1, max(rows) - min(rows) + 1


def _grey_row(row, channels):
    if channels <= 2:
        return bytes(row[::channels])
    # ITU-R BT.601 luma, in integers.
    return bytes((299 * r + 587 * g + 114 * b) // 1000
                 for r, g, b in zip(row[0::channels], row[1::channels], row[2::channels]))


def _unfilter(raw, stride, height, step):
    """Undoes the filter of each row (None, Sub, Up, Average, Paeth)."""
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                row[i] = (row[i] + row[i - step]) & 0xFF
        elif kind == 2:
            row = bytearray((a + b) & 0xFF for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - step] if i >= step else 0
                b = previous[i]
                c = previous[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + predictor) & 0xFF
        elif kind != 0:
            raise ValueError(f'unknown PNG filter {kind}')
        rows.append(row)
        previous = row
    return rows
