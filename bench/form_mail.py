#!/usr/bin/env python3
"""bench/form_mail.py KIND MIB > FILE

Writes MIB MiB of form mail bodies as browsers and mail servers make them,
for bench/compare.sh. Written apart from the decoder, on Python's own codecs
and URL quoting, so that the decoder's benchmarks do not rest on inputs
shaped by the decoder's own code.

KIND is one of
  classic-euc, classic-sjis, classic-jis   an inquiry form of the early web:
      name, mail address, phone, subject, a message of a few lines, the
      submit button; all values in one code
  modern-euc, modern-sjis, modern-jis      a longer form: bracketed field
      names, hidden tokens, check boxes, a long message, the body wrapped by
      the mail system every 76 bytes (raw CR LF inside the fields)
  tiny                                     a=%A4%A2& repeated
"""
import random
import sys
import urllib.parse

CODECS = {"euc": "euc_jp", "sjis": "cp932", "jis": "iso2022_jp"}


def kanji_text(rng, count):
    """count characters of Japanese: hiragana, katakana and level-1 kanji."""
    out = []
    for _ in range(count):
        r = rng.random()
        if r < 0.4:
            out.append(chr(0x3042 + rng.randrange(0x52)))  # hiragana
        elif r < 0.5:
            out.append(chr(0x30A2 + rng.randrange(0x50)))  # katakana
        elif r < 0.95:
            # a level-1 kanji: a JIS row 0x30..0x4E position through EUC-JP
            out.append(bytes([0xB0 + rng.randrange(0x1F), 0xA1 + rng.randrange(0x5E)]).decode("euc_jp"))
        else:
            out.append(rng.choice("、。"))
    return "".join(out)


def quoted(text, codec):
    return urllib.parse.quote_plus(text.encode(codec), safe="*-._")


def classic_message(rng, codec):
    lines = [kanji_text(rng, rng.randrange(10, 30)) for _ in range(rng.randrange(2, 5))]
    fields = [
        ("name", quoted(kanji_text(rng, rng.randrange(3, 6)), codec)),
        ("email", quoted("taro%d@example.ne.jp" % rng.randrange(1000), codec)),
        ("tel", "03-%04d-%04d" % (rng.randrange(10000), rng.randrange(10000))),
        ("subject", quoted(kanji_text(rng, rng.randrange(4, 10)), codec)),
        ("message", quoted("\r\n".join(lines), codec)),
        ("submit", quoted("送信", codec)),
    ]
    return "&".join("%s=%s" % f for f in fields)


def wrapped(body, width=76):
    """The body as a mail system wraps it: CR LF every width bytes."""
    return "\r\n".join(body[i:i + width] for i in range(0, len(body), width))


def modern_message(rng, codec):
    lines = [kanji_text(rng, rng.randrange(20, 60)) for _ in range(rng.randrange(4, 12))]
    fields = [
        ("_token", "%032x" % rng.getrandbits(128)),
        ("inquiry%5Btype%5D", quoted(rng.choice(["製品について", "ご注文", "その他"]), codec)),
        ("inquiry%5Bname%5D", quoted(kanji_text(rng, rng.randrange(3, 6)), codec)),
        ("inquiry%5Bkana%5D", quoted("".join(chr(0x30A2 + rng.randrange(0x50)) for _ in range(6)), codec)),
        ("inquiry%5Bemail%5D", quoted("user%d@example.co.jp" % rng.randrange(10 ** 6), codec)),
        ("inquiry%5Bzip%5D", "%03d-%04d" % (rng.randrange(1000), rng.randrange(10000))),
        ("inquiry%5Baddress%5D", quoted(kanji_text(rng, rng.randrange(10, 25)), codec)),
        ("inquiry%5Bbody%5D", quoted("\r\n".join(lines), codec)),
        ("agree", "on"),
        ("newsletter", "1"),
        ("submit", quoted("送信する", codec)),
    ]
    return wrapped("&".join("%s=%s" % f for f in fields))


def block(kind, rng):
    if kind == "tiny":
        return "&".join(["a=%A4%A2"] * 100000)
    shape, code = kind.split("-")
    codec = CODECS[code]
    make = classic_message if shape == "classic" else modern_message
    return "&".join(make(rng, codec) for _ in range(400))


def main():
    kinds = ["%s-%s" % (s, c) for s in ("classic", "modern") for c in CODECS] + ["tiny"]
    if len(sys.argv) != 3 or sys.argv[1] not in kinds:
        sys.exit("usage: form_mail.py {%s} MIB" % "|".join(kinds))
    kind, size = sys.argv[1], int(float(sys.argv[2]) * 2 ** 20)
    rng = random.Random(42)
    # A few blocks of different messages, repeated up to the size: one long
    # form message, its fields joined by "&" across the blocks.
    blocks = [block(kind, rng).encode("ascii") for _ in range(4)]
    out = sys.stdout.buffer
    written = 0
    i = 0
    while written < size:
        piece = blocks[i % len(blocks)]
        if written:
            piece = b"&" + piece
        out.write(piece)
        written += len(piece)
        i += 1


if __name__ == "__main__":
    main()
