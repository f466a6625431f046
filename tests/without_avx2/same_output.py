#!/usr/bin/env python3
"""same_output.py EMULATOR... -- DECODE BENCH MBOX

Runs kaimoji-decode natively and under EMULATOR (a command line such as
"qemu-x86_64 -cpu Nehalem") on generated form mail bodies, a generated
mailbox and the mailbox MBOX, and fails unless both give the same bytes,
messages and exit status: the walks without AVX2 must write what the AVX2
ones write. The inputs come from the benchmarks' generators in the folder
BENCH (form_mail.py, mail_inputs.py), written on Python's own codecs.
"""
import os
import subprocess
import sys
import tempfile
import urllib.parse

# About a MiB of each code, classic (short lines) and modern (long values,
# wrapped by the mail system).
KINDS = ["classic-euc", "modern-euc", "modern-sjis", "classic-jis", "modern-jis", "tiny"]
FORM_OPTIONS = [
    ["--to", "sjis"],
    ["--to", "utf-8"],
    ["--euc"],
    ["--euc", "--to", "utf-8"],
    ["--codes", "--to", "sjis"],
]


def broken_jis():
    """JIS values with a pair whose lead byte is 0x80 or more, which makes a
    zero byte that ends the value, after runs of every length up to past two
    vector windows."""
    fields = []
    for pairs in range(40):
        value = b"\x1b$B" + b"$\"" * pairs + b"\x9f!" + b"$\"" * 3 + b"\x1b(Bx"
        fields.append("v%d=%s" % (pairs, urllib.parse.quote_plus(value)))
    return "&".join(fields).encode("ascii")


MAIL_OPTIONS = [
    ["--mail", "--format", "csv"],
    ["--mail", "--to", "utf-8"],
]


def run(command):
    done = subprocess.run(command, capture_output=True)
    return done.returncode, done.stdout, done.stderr


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return min(len(a), len(b))


def compare(emulator, decode, args):
    native = run([decode] + args)
    emulated = run(emulator + [decode] + args)
    if native == emulated:
        return True
    print("differs: kaimoji-decode " + " ".join(args))
    for name, a, b in zip(("status", "stdout", "stderr"), native, emulated):
        if a == b:
            continue
        if name == "status":
            print("  status %d natively, %d emulated" % (a, b))
        else:
            at = first_difference(a, b)
            print("  %s: %d and %d bytes, first difference at byte %d" % (name, len(a), len(b), at))
            print("    native   %r" % a[at:at + 32])
            print("    emulated %r" % b[at:at + 32])
    return False


def main():
    if "--" not in sys.argv:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    emulator, rest = sys.argv[1:split], sys.argv[split + 1:]
    if not emulator or len(rest) != 3:
        sys.exit(__doc__)
    decode, bench, mbox = rest
    same = True
    with tempfile.TemporaryDirectory() as work:
        forms = []
        for kind in KINDS:
            forms.append(os.path.join(work, kind))
            with open(forms[-1], "wb") as out:
                subprocess.run([sys.executable, os.path.join(bench, "form_mail.py"), kind, "1"], stdout=out, check=True)
        forms.append(os.path.join(work, "broken-jis"))
        with open(forms[-1], "wb") as out:
            out.write(broken_jis())
        subprocess.run([sys.executable, os.path.join(bench, "mail_inputs.py"), "1", work], check=True)
        for path in forms:
            for options in FORM_OPTIONS:
                same = compare(emulator, decode, options + [path]) and same
        for box in (mbox, os.path.join(work, "forms.mbox")):
            for options in MAIL_OPTIONS:
                same = compare(emulator, decode, options + [box]) and same
    sys.exit(0 if same else 1)


if __name__ == "__main__":
    main()
