#!/usr/bin/env python3
"""Records how a real browser encodes one form: headless Chromium loads a
page in each charset and enctype, fills in the values of typed_values.json
and submits it to a recorder on 127.0.0.1; each body is kept as it came in
recorded/<charset>-<enctype>.body. Run by hand; the tests only read the
bodies. Needs Debian's chromium."""
import http.server
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import threading

HERE = pathlib.Path(__file__).resolve().parent
CHARSETS = ["UTF-8", "EUC-JP", "Shift_JIS", "ISO-2022-JP"]
ENCTYPES = {"urlencoded": "application/x-www-form-urlencoded", "plain": "text/plain"}
FIELDS = json.loads((HERE / "typed_values.json").read_text(encoding="utf-8"))


def page(charset, enctype):
    inputs = "".join(
        f'<textarea name="{name}"></textarea>' if "\r\n" in value else f'<input name="{name}">'
        for name, value in FIELDS)
    values = json.dumps(FIELDS, ensure_ascii=True)
    html = (f'<!DOCTYPE html><html><head><meta charset="{charset}"></head><body>'
            f'<form method="post" action="/record/{charset}-{enctype}" enctype="{ENCTYPES[enctype]}">'
            f'{inputs}</form><script>'
            f'const form = document.forms[0];'
            f'{values}.forEach(([name, value], i) => {{ form.elements[i].value = value; }});'
            f'form.submit();</script></body></html>')
    return html.encode("ascii")


class Recorder(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        parts = self.path.strip("/").split("/")
        if len(parts) != 2 or parts[1] not in ENCTYPES:
            self.send_error(404)  # the browser's own requests, such as its icon
            return
        self.reply(page(*parts), parts[0])

    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        name = self.path.rsplit("/", 1)[1]
        (HERE / "recorded" / f"{name}.body").write_bytes(body)
        (HERE / "recorded" / f"{name}.type").write_text(self.headers["Content-Type"] + "\n")
        self.reply(b"<p>recorded</p>", "ascii")

    def reply(self, body, charset):
        self.send_response(200)
        self.send_header("Content-Type", f"text/html; charset={charset}")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    (HERE / "recorded").mkdir(exist_ok=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    for charset in CHARSETS:
        for enctype in ENCTYPES:
            profile = tempfile.mkdtemp()
            args = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    f"--user-data-dir={profile}", "--virtual-time-budget=5000", "--dump-dom"]
            if os.geteuid() == 0:
                args.append("--no-sandbox")
            args.append(f"http://127.0.0.1:{port}/{charset}/{enctype}")
            subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            shutil.rmtree(profile, ignore_errors=True)
    server.shutdown()


if __name__ == "__main__":
    main()
