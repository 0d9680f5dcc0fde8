"""The views a test expects, worked out on their own, and their images from zelvan-render."""

import dataclasses
import math
import struct
import subprocess

from xsession import RENDER, read_bitmap


@dataclasses.dataclass
class Record:
    x1: float = -2.0
    y1: float = -2.0
    x2: float = 2.0
    y2: float = 2.0
    width: int = 300
    height: int = 300
    equation: int = 32795
    quality: int = 0
    is_julia: bool = False
    julia_re: float = 0.0
    julia_im: float = 0.0

    def pixel(self, px, py):
        """The complex point of an image pixel, origin top-left, in the program's order."""
        return (self.x1 + ((self.x2 - self.x1) / self.width) * px,
                self.y2 - ((self.y2 - self.y1) / self.height) * py)

    def of_pixels(self, left, top, right, bottom):
        """The record whose window is the pixel rectangle of this one."""
        x1, y1 = self.pixel(left, bottom)
        x2, y2 = self.pixel(right, top)
        return dataclasses.replace(self, x1=x1, y1=y1, x2=x2, y2=y2)

    def zoomed(self, px, py, factor):
        """The window zoomed by factor around a pixel, as the wheel and keys zoom."""
        re, im = self.pixel(px, py)
        return dataclasses.replace(self, x1=re + (self.x1 - re) / factor,
                                   x2=re + (self.x2 - re) / factor,
                                   y1=im + (self.y1 - im) / factor,
                                   y2=im + (self.y2 - im) / factor)

    def fra(self):
        return (b"VLEZ" + struct.pack("<Iii4dIiBBH", 0, self.width, self.height, self.x1,
                                      self.y1, self.x2, self.y2, self.equation, self.quality,
                                      0, 0, 0) +
                struct.pack("<IB7x2d", 0xFFFFFFFF, int(self.is_julia), self.julia_re,
                            self.julia_im))

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            data = f.read()
        assert len(data) == 88 and data[:4] == b"VLEZ", "not a record file: %s" % path
        width, height, x1, y1, x2, y2, equation, quality = struct.unpack_from("<ii4dIi", data,
                                                                             8)
        is_julia = data[64] == 1
        julia_re, julia_im = struct.unpack_from("<2d", data, 72)
        return Record(x1, y1, x2, y2, width, height, equation, quality, is_julia, julia_re,
                      julia_im)


def deep_fra(record, centre_re=b"-7.5e-01", centre_im=b"0", bits=64, extent=(0.5, 3),
             limit=64, julia=()):
    """A deep view's file (version 2) of the record: its centre's parts in decimal at bits,
    its real extent as mantissa and exponent, its limit, and for a Julia set the parts of
    its constant, at bits too."""
    data = bytearray(record.fra())
    struct.pack_into("<I", data, 4, 2)
    for text in (centre_re, centre_im):
        data += struct.pack("<II", bits, len(text)) + text
    data += struct.pack("<dqI", *extent, limit)
    for text in julia:
        data += struct.pack("<II", bits, len(text)) + text
    return bytes(data)


def deep_view_fra(centre_re, centre_im, width, limit, record=None):
    """The file of a deep view of the record (the default one) centred on the decimals, of
    that real width."""
    return deep_fra(record or Record(), centre_re.encode("ascii"), centre_im.encode("ascii"),
                    bits=256, extent=math.frexp(width), limit=limit)


def render(session, record, name="expected", options=()):
    """zelvan-render's image of the record (or of a file's bytes), with its options, as rows
    of RGB bytes from the top."""
    fra = session.path(name + ".fra")
    bmp = session.path(name + ".bmp")
    with open(fra, "wb") as f:
        f.write(record.fra() if isinstance(record, Record) else record)
    subprocess.run([RENDER, *options, fra, bmp], check=True, capture_output=True)
    return read_bitmap(bmp)


def handle_drawn(rows):
    """The image as the view shows it: the image-size handle overlaps its last pixel."""
    rows = list(rows)
    rows[-1] = rows[-1][:-3] + bytes((0, 0, 0x80))
    return rows
