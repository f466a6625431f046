#!/usr/bin/env python3
"""bench/mail_inputs.py MIB DIR: writes DIR/forms.mbox, about MIB MiB of form
mails in quoted-printable (the corpus's recorded UTF-8, EUC-JP and Shift_JIS
URL-encoded bodies in turn, wrapped by Python's email package), and
DIR/forms.txt, the same forms unwrapped: their bodies joined by "&" into one
form message, as the default path reads it."""
import email.encoders
import email.mime.nonmultipart
import email.policy
import pathlib
import sys

CORPUS = pathlib.Path(__file__).resolve().parent.parent / "tests" / "mail" / "corpus" / "recorded"
CHARSETS = ["UTF-8", "EUC-JP", "Shift_JIS"]


def wrapped(charset, body):
    msg = email.mime.nonmultipart.MIMENonMultipart("text", "plain", charset=charset)
    msg["From"] = "form@example.jp"
    msg["Subject"] = "=?utf-8?b?44GK5ZWP44GE5ZCI44KP44Gb?= #NUMBER"
    msg["Date"] = "Tue, 23 Dec 2025 00:00:00 +0900"
    msg.set_payload(body)
    email.encoders.encode_quopri(msg)
    return b"From form@example.jp Tue Dec 23 00:00:00 2025\n" + msg.as_bytes(policy=email.policy.compat32) + b"\n\n"


def main():
    size = int(sys.argv[1]) << 20
    out = pathlib.Path(sys.argv[2])
    bodies = [(CORPUS / f"{c}-urlencoded.body").read_bytes() for c in CHARSETS]
    mails = [wrapped(c, b) for c, b in zip(CHARSETS, bodies)]
    box, plain, written, n = [], [], 0, 0
    while written < size:
        mail = mails[n % 3].replace(b"NUMBER", str(n).encode())
        box.append(mail)
        plain.append(bodies[n % 3])
        written += len(mail)
        n += 1
    (out / "forms.mbox").write_bytes(b"".join(box))
    (out / "forms.txt").write_bytes(b"&".join(plain))


if __name__ == "__main__":
    main()
