#!/usr/bin/env python3
"""Counts the corpus's fields that kaimoji-decode reads back exactly as they
were typed (typed_values.json), per page charset and wrapping, with
--mail --to utf-8 and with the default path (--to utf-8, no options).
Fields that the browser itself changed are counted apart and listed: a
character the charset lacks sent as "&#N;", half-width kana made
full-width by ISO-2022-JP. Prints a Markdown table; with --check, exits 1
when the mail path reads back less than 95 % of all fields.

  read_back.py KAIMOJI_DECODE [--check]"""
import json
import pathlib
import subprocess
import sys
import unicodedata

HERE = pathlib.Path(__file__).resolve().parent
TYPED = json.loads((HERE / "typed_values.json").read_text(encoding="utf-8"))


def browser_changed(charset, value):
    if charset != "UTF-8" and any(ord(c) > 0xFFFF for c in value):
        return "sent as a character reference"
    if charset == "ISO-2022-JP" and any("HALFWIDTH KATAKANA" in unicodedata.name(c, "") for c in value):
        return "half-width kana sent full-width"
    return None


def blocks(text):
    """The name:/value blocks of the text format, in order."""
    fields = []
    for block in text.split("\r\n\r\n"):
        if not block:
            continue
        name, _, value = block.partition(":\r\n")
        fields.append((name, value))
    return fields


def mail_fields(program, path):
    run = subprocess.run([program, "--mail", "--to", "utf-8", str(path)], capture_output=True)
    return blocks(run.stdout.decode("utf-8", "replace"))


def default_fields(program, path):
    run = subprocess.run([program, "--to", "utf-8", str(path)], capture_output=True)
    return blocks(run.stdout.decode("utf-8", "replace"))


def score(fields):
    return sum(1 for (name, value), got in zip(TYPED, fields) if got == (name, value))


def main():
    program = sys.argv[1]
    rows, changed, total, exact = [], [], 0, 0
    for path in sorted((HERE / "mail").glob("*.eml")):
        charset, enctype, wrapping = path.stem.rsplit("-", 2)
        mail = mail_fields(program, path)
        default = default_fields(program, path)
        n_changed = 0
        for (name, value), got in zip(TYPED, mail + [("", "")] * len(TYPED)):
            reason = browser_changed(charset, value)
            if reason:
                n_changed += 1
                changed.append(f"{path.name}: {name} ({reason}; read back {'exactly' if got == (name, value) else 'as ' + repr(got[1])})")
        m, d = score(mail), score(default)
        total += len(TYPED)
        exact += m
        rows.append(f"| {charset} | {enctype} | {wrapping} | {m}/{len(TYPED)} | {d}/{len(TYPED)} | {n_changed} |")
    box = subprocess.run([program, "--mail", "--to", "utf-8", str(HERE / "mail" / "all.mbox")],
                         capture_output=True).stdout.decode("utf-8", "replace")
    messages = [blocks(text.partition(" <==\r\n\r\n")[2]) for text in box.split("==> ")[1:]]
    box_exact = sum(score(fields) for fields in messages)
    print("| charset | enctype | wrapping | --mail --to utf-8 | default --to utf-8 | browser-changed |")
    print("|---|---|---|---|---|---|")
    print("\n".join(rows))
    print(f"\nAll: {exact}/{total} fields exactly as typed ({100 * exact / total:.1f} %).")
    print(f"all.mbox: {len(messages)} messages, {box_exact}/{len(messages) * len(TYPED)} fields exactly as typed.")
    print("\nBrowser-changed fields:")
    print("\n".join("- " + line for line in changed))
    if "--check" in sys.argv and exact * 100 < total * 95:
        sys.exit(1)


if __name__ == "__main__":
    main()
