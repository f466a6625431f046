#!/usr/bin/env python3
"""Wraps the recorded form bodies the way mail programs deliver them, with
Python's email package: 7bit/8bit, quoted-printable, base64, folded at 76
characters, quoted with "> " in a reply, as a multipart attachment, and all
of them in one mbox. Writes mail/*.eml and mail/all.mbox from recorded/.
Run by hand after record_forms.py; the tests only read the results."""
import email.charset
import email.encoders
import email.header
import email.mime.multipart
import email.mime.nonmultipart
import email.mime.text
import email.policy
import email.utils
import mailbox
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
CHARSETS = {"UTF-8": "utf-8", "EUC-JP": "euc-jp", "Shift_JIS": "shift_jis", "ISO-2022-JP": "iso-2022-jp"}
SUBJECT = "お問い合わせフォーム"


def headers(msg, charset, number):
    msg["From"] = email.utils.formataddr((email.header.Header("山田太郎", "iso-2022-jp").encode(), "taro@example.jp"))
    msg["To"] = "info@example.jp"
    msg["Subject"] = email.header.Header(SUBJECT, "iso-2022-jp" if number % 2 else "utf-8")
    msg["Date"] = email.utils.formatdate(1766448000 + number * 60, localtime=False)
    msg["DKIM-Signature"] = ("v=1; a=rsa-sha256; c=relaxed/relaxed; d=example.jp; s=form;"
                             " h=from:to:subject; bh=47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=;"
                             " b=dGhpcyBpcyBub3QgYSByZWFsIHNpZ25hdHVyZQ==")
    return msg


def leaf(body, charset, wrapping, subtype="plain", maintype="text"):
    part = email.mime.nonmultipart.MIMENonMultipart(maintype, subtype, charset=charset)
    part.set_payload(body)
    {"7bit": email.encoders.encode_7or8bit, "qp": email.encoders.encode_quopri,
     "base64": email.encoders.encode_base64}[wrapping](part)
    return part


def folded(body):
    lines = []
    for line in body.split(b"\r\n"):
        lines += [line[i:i + 76] for i in range(0, max(len(line), 1), 76)]
    return b"\r\n".join(lines)


def quoted(body):
    return b"\r\n".join(b"> " + line for line in body.split(b"\r\n"))


def mails(charset, enctype, body, number):
    plain8 = enctype == "plain" and charset != "ISO-2022-JP"
    yield "7bit" if not plain8 else "8bit", leaf(body, charset, "7bit")
    yield "qp", leaf(body, charset, "qp")
    yield "base64", leaf(body, charset, "base64")
    if enctype == "urlencoded":
        yield "folded", leaf(folded(body), charset, "7bit")
        yield "quoted", leaf(b"Taro wrote:\r\n" + quoted(folded(body)) + b"\r\n", charset, "7bit")
        outer = email.mime.multipart.MIMEMultipart("mixed")
        outer.attach(email.mime.text.MIMEText("フォームからの送信です。\n", "plain", "utf-8"))
        outer.attach(leaf(body, charset, "base64", "x-www-form-urlencoded", "application"))
        yield "multipart", outer
    else:
        yield "quoted", leaf(quoted(body) + b"\r\n", charset, "qp")


def main():
    out = HERE / "mail"
    out.mkdir(exist_ok=True)
    box_path = out / "all.mbox"
    box_path.unlink(missing_ok=True)
    box = mailbox.mbox(str(box_path))
    number = 0
    for charset in CHARSETS:
        for enctype in ("urlencoded", "plain"):
            body = (HERE / "recorded" / f"{charset}-{enctype}.body").read_bytes()
            for wrapping, msg in mails(charset, enctype, body, number):
                number += 1
                headers(msg, charset, number)
                name = f"{charset}-{enctype}-{wrapping}.eml"
                (out / name).write_bytes(msg.as_bytes(policy=email.policy.compat32.clone(linesep="\r\n")))
                box.add(msg)
    box.flush()


if __name__ == "__main__":
    main()
