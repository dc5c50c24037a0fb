#!/usr/bin/env python3
"""A stand-in for the publisher's site, for tests and for trying downloads offline.

It answers the four requests of the program exactly as the program sends them
(multipart forms with Windows-1251 values):

  /auto/price_list.php      fields ext, plain, lastnews   -> XML issue list
  /auto/check_bought.php    login, pass, ext              -> XML account lists
  /auto/news.php            from                          -> zlib or gzip HTML
  /auto/download_bought.php login, pass, fn, arh          -> the issue file

It listens on 127.0.0.1 only, prints "PORT <n>" on its first output line
(port 0 picks a free one), writes one JSON line per request to the log file
(path, parts in order with their bytes), and stops by itself after a time
limit. It can also act as an HTTP proxy for itself (absolute request URIs),
asking for Basic or Digest proxy credentials when told to (--proxy-auth); a
Digest answer is checked against the config's "proxy" user and password.

For tests it can misbehave: --fault MODE[@PATH] (repeatable), where MODE is
  stall       read the request, then answer nothing
  huge        send an endless body (no Content-Length)
  bomb        a small gzip body that inflates to 128 MiB (news: as the body
              itself; other paths: with Content-Encoding: gzip)
  badxml      an XML answer cut in the middle
  error500    status 500 with an HTML error page
  error502xml status 502 with the answer's well-formed XML as the body
  drip        a 200 answer sent one byte every 0.4 s (2.5 bytes/s) for at
              most 30 s, then cut off
  slow        the issue list followed by 96 KiB of blanks, sent at 32 KiB/s
              (slow, but well above a stalled site's rate)
  http09      an answer without an HTTP status line
  reset       read the request, then reset the connection
  newsbreak   a line break inside the issue list's "lastnews" value
  newstab     a raw tab and "=1" after the issue list's "lastnews" value
  damaged     a download whose issue file is damaged
  otherissue  a download that is another (valid) issue file
Without @PATH a fault applies to every path it makes sense for.

Only the Python 3 standard library is used.
"""

import argparse
import base64
import fnmatch
import gzip
import hashlib
import json
import os
import re
import secrets
import socket
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from xml.sax.saxutils import quoteattr

PRICE_LIST = "/auto/price_list.php"
CHECK_BOUGHT = "/auto/check_bought.php"
NEWS = "/auto/news.php"
DOWNLOAD = "/auto/download_bought.php"
XML_PATHS = (PRICE_LIST, CHECK_BOUGHT)
ALL_PATHS = (PRICE_LIST, CHECK_BOUGHT, NEWS, DOWNLOAD)

FAULT_PATHS = {
    "stall": ALL_PATHS,
    "huge": ALL_PATHS,
    "bomb": ALL_PATHS,
    "badxml": XML_PATHS,
    "error500": ALL_PATHS,
    "error502xml": XML_PATHS,
    "drip": ALL_PATHS,
    "slow": XML_PATHS,
    "http09": ALL_PATHS,
    "reset": ALL_PATHS,
    "newsbreak": (PRICE_LIST,),
    "newstab": (PRICE_LIST,),
    "damaged": (DOWNLOAD,),
    "otherissue": (DOWNLOAD,),
}

MAX_REQUEST = 1 << 20


def cp1251(data):
    return data.decode("cp1251", errors="replace")


def read_issue_head(path):
    """Date and name from an issue file (raw deflate; see the issue format)."""
    with open(path, "rb") as f:
        raw = f.read()
    d = zlib.decompressobj(-15)
    data = d.decompress(raw, 1 << 16)
    if len(data) < 16:
        raise ValueError("short issue file")
    version, n1, n2, n3 = struct.unpack_from("<IIII", data, 0)
    pos = 16
    texts = []
    for _ in range(2):
        (length,) = struct.unpack_from("<H", data, pos)
        texts.append(cp1251(data[pos + 2:pos + 2 + length]))
        pos += 2 + length
    return {"n1": n1, "n2": n2, "n3": n3, "date": texts[0], "name": texts[1]}


class Site:
    """The site's content: sections of issues, accounts and news."""

    def __init__(self, config, config_dir, issues_dir):
        self.lastnews = config.get("lastnews", "01.01.2000")
        self.news_compression = config.get("news_compression", "zlib")
        news = config.get("news_html")
        if news:
            with open(os.path.join(config_dir, news), "rb") as f:
                self.news = f.read()
        else:
            self.news = config.get("news_text", "").encode("utf-8")
        self.accounts = config.get("accounts", [])
        self.proxy = config.get("proxy")
        self.sections = []  # (title, [issue dict])
        listed = set()
        for section in config.get("sections", []):
            issues = []
            for item in section.get("issues", []):
                issue = self._issue(item, section, issues_dir)
                if issue:
                    issues.append(issue)
                    listed.add(issue["file"])
            self.sections.append((section.get("title", ""), issues))
        auto = config.get("other_issues")
        if auto and issues_dir and os.path.isdir(issues_dir):
            issues = []
            for name in sorted(os.listdir(issues_dir)):
                if name in listed or not fnmatch.fnmatch(name, "*-*-*.tumi"):
                    continue
                issue = self._issue({"file": name}, auto, issues_dir)
                if issue:
                    issues.append(issue)
            self.sections.append((auto.get("title", ""), issues))

    @staticmethod
    def _issue(item, section, issues_dir):
        issue = dict(item)
        issue.setdefault("path", section.get("path", "/"))
        name = issue.get("file")
        if name and issues_dir:
            full = os.path.join(issues_dir, name)
            if not os.path.isfile(full):
                print(f"demo site: {full} is missing; left out", file=sys.stderr)
                return None
            try:
                head = read_issue_head(full)
            except (OSError, ValueError, zlib.error, struct.error) as e:
                print(f"demo site: {full}: {e}; left out", file=sys.stderr)
                return None
            for key, value in head.items():
                issue.setdefault(key, str(value))
            issue["full"] = full
        for key in ("n1", "n2", "n3"):
            issue[key] = str(issue.get(key, ""))
        issue.setdefault("file", f"{issue['n1']}-{issue['n2']}-{issue['n3']}.tumi")
        return issue

    def account(self, login, password):
        for a in self.accounts:
            if a.get("login") == login and a.get("pass") == password:
                return a
        return None

    def numbers(self, account, key):
        """An account's "ever" or "bought" list; "*" stands for every issue listed."""
        if key + "_text" in account:  # a list written out as the site sends it
            return [n for n in account[key + "_text"].split(":") if n.isdigit()]
        value = account.get(key, [])
        if value == "*":
            return [issue["n3"] for _, issues in self.sections for issue in issues]
        return [str(n) for n in value]

    def issue_by_file(self, fn):
        for _, issues in self.sections:
            for issue in issues:
                if issue["file"] == fn:
                    return issue
        return None

    def price_list(self, newsbreak=False, newstab=False):
        stamp = self.lastnews + ("\n" + "02.02.2002" if newsbreak else "")
        stamp = quoteattr(stamp).replace("\n", "&#10;")
        if newstab:
            stamp = stamp[:-1] + "\t=1" + stamp[-1]
        out = ['<?xml version="1.0" encoding="utf-8"?>',
               f"<pricelist lastnews={stamp}>"]
        for title, issues in self.sections:
            out.append(f"  <section title={quoteattr(title)}>")
            for issue in issues:
                keys = [k for k in ("n1", "n2", "n3", "date", "name", "path") if k in issue]
                keys += sorted(k for k in issue if k not in keys and k not in ("file", "full"))
                attrs = " ".join(f"{k}={quoteattr(str(issue[k]))}" for k in keys)
                out.append(f"    <!-- {issue['file']} -->")
                out.append(f"    <issue {attrs}/>")
            out.append("  </section>")
        out.append("</pricelist>")
        return ("\n".join(out) + "\n").encode("utf-8")

    def compressed_news(self):
        if self.news_compression == "gzip":
            return gzip.compress(self.news)
        return zlib.compress(self.news)


def gzip_bomb(size=128 << 20):
    c = zlib.compressobj(9, zlib.DEFLATED, 31)
    chunk = bytes(1 << 20)
    parts = [c.compress(chunk) for _ in range(size >> 20)]
    parts.append(c.flush())
    return b"".join(parts)


def error_page():
    text = ("<html><head><title>500 Внутренняя ошибка сервера</title></head><body>\r\n"
            "<h1>Внутренняя ошибка сервера</h1>\x07\x1b[31m\r\n")
    text += "<p>Сервер не смог выполнить запрос.</p>\n" * 80
    return (text + "</body></html>\n").encode("cp1251")


def parse_multipart(body, content_type):
    """Parts in order: [(name, filename or None, bytes)]; None when malformed."""
    boundary = None
    for piece in content_type.split(";"):
        piece = piece.strip()
        if piece.lower().startswith("boundary="):
            boundary = piece[len("boundary="):].strip('"')
    if not content_type.lower().startswith("multipart/form-data") or not boundary:
        return None
    delimiter = b"--" + boundary.encode("latin-1")
    chunks = body.split(delimiter)
    if len(chunks) < 2 or not chunks[-1].startswith(b"--"):
        return None
    parts = []
    for chunk in chunks[1:-1]:
        if not chunk.startswith(b"\r\n") or not chunk.endswith(b"\r\n"):
            return None
        chunk = chunk[2:-2]
        head, sep, value = chunk.partition(b"\r\n\r\n")
        if not sep:
            return None
        name = filename = None
        for line in head.split(b"\r\n"):
            key, _, rest = line.decode("latin-1").partition(":")
            if key.strip().lower() != "content-disposition":
                continue
            for attr in rest.split(";"):
                k, eq, v = attr.strip().partition("=")
                if eq and k == "name":
                    name = v.strip('"')
                elif eq and k == "filename":
                    filename = v.strip('"')
        parts.append((name, filename, value))
    return parts


class Handler(BaseHTTPRequestHandler):
    server_version = "DemoSite/1.0"
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # the JSON log is the record
        pass

    # --- plumbing -----------------------------------------------------------

    def _read_body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            body = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return body
                body += self.rfile.read(size)
                self.rfile.readline()
                if len(body) > MAX_REQUEST:
                    raise ValueError("request too large")
        length = int(self.headers.get("Content-Length", "0"))
        if length > MAX_REQUEST:
            raise ValueError("request too large")
        return self.rfile.read(length)

    def _send(self, body, status=200, content_type="text/xml; charset=utf-8", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def _log(self, entry):
        log = self.server.log_path
        if not log:
            return
        with self.server.log_lock, open(log, "a", encoding="utf-8") as f:
            f.write(json.dumps(entry, ensure_ascii=False) + "\n")

    def _proxy_credentials(self):
        """What the client gave as proxy credentials, or None after asking (407)."""
        scheme = self.server.proxy_auth
        auth = self.headers.get("Proxy-Authorization", "")
        if scheme == "basic" and auth.lower().startswith("basic "):
            try:
                return {"basic": cp1251(base64.b64decode(auth[6:].strip()))}
            except ValueError:
                return {"basic": None}
        if scheme == "digest" and auth.lower().startswith("digest "):
            params = {k: v[1:-1] if v.startswith('"') else v for k, v in
                      ((m.group(1), m.group(2))
                       for m in re.finditer(r'(\w+)=("[^"]*"|[^,\s]+)', auth[7:]))}
            # Header text arrives as Latin-1: back to the bytes that were sent.
            raw = {k: v.encode("latin-1", errors="replace") for k, v in params.items()}
            user = raw.get("username", b"")
            want = self.server.site.proxy or {}
            md5 = lambda *pieces: hashlib.md5(b":".join(pieces)).hexdigest().encode()
            ha1 = md5(user, raw.get("realm", b""), want.get("password", "").encode("cp1251"))
            ha2 = md5(self.command.encode(), raw.get("uri", b""))
            expect = md5(ha1, raw.get("nonce", b""), raw.get("nc", b""), raw.get("cnonce", b""),
                         raw.get("qop", b""), ha2)
            ok = bool(want) and user == want.get("user", "").encode("cp1251") \
                and raw.get("response") == expect
            return {"digest_user": cp1251(user), "digest_ok": ok}
        if scheme == "basic":
            challenge = 'Basic realm="demo"'
        else:
            challenge = f'Digest realm="demo", nonce="{secrets.token_hex(8)}", qop="auth", algorithm=MD5'
        self._send(b"proxy credentials needed", status=407, content_type="text/plain",
                   extra={"Proxy-Authenticate": challenge})
        return None

    def _fault(self, path):
        for mode, where in self.server.faults:
            if (where is None and path in FAULT_PATHS[mode]) or where == path:
                return mode
        return None

    # --- requests -----------------------------------------------------------

    def do_GET(self):
        self._send(b"<html><body>Demo site: POST only.</body></html>",
                   status=405, content_type="text/html")

    def do_POST(self):
        path = self.path
        proxied = path.startswith("http://")
        proxy = {}
        if proxied:
            path = "/" + path.split("://", 1)[1].partition("/")[2]
        try:
            body = self._read_body()
        except ValueError:
            self._send(b"too large", status=413, content_type="text/plain")
            return
        if proxied and self.server.proxy_auth:
            proxy = self._proxy_credentials()
            if proxy is None:
                return
        path = path.split("?", 1)[0]
        parts = parse_multipart(body, self.headers.get("Content-Type", ""))
        self._log({
            "path": path,
            "proxied": proxied,
            "proxy": proxy,
            "content_type": self.headers.get("Content-Type", ""),
            "user_agent": self.headers.get("User-Agent", ""),
            "expect": self.headers.get("Expect"),
            "parts": None if parts is None else [
                {"name": n, "filename": fn, "hex": v.hex(), "text": cp1251(v)} for n, fn, v in parts],
        })
        fields = {}
        for name, _, value in parts or []:
            fields.setdefault(name, cp1251(value))

        fault = self._fault(path)
        if fault == "stall":
            time.sleep(self.server.time_limit)
            return
        if fault == "huge":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"<" * (1 << 20)
            try:
                for _ in range(4096):
                    self.wfile.write(chunk)
            except OSError:
                pass
            self.close_connection = True
            return
        if fault == "bomb":
            bomb = self.server.bomb()
            if path == NEWS:
                self._send(bomb, content_type="application/octet-stream")
            else:
                self._send(bomb, content_type="text/xml", extra={"Content-Encoding": "gzip"})
            return
        if fault == "drip":
            self.send_response(200)
            self.send_header("Content-Type", "text/xml")
            self.send_header("Connection", "close")
            self.end_headers()
            end = time.time() + min(30.0, self.server.time_limit)
            try:
                while time.time() < end:
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(0.4)
            except OSError:
                pass
            self.close_connection = True
            return
        if fault == "slow":
            # Blanks after the root element keep the list well-formed.
            body = self.server.site.price_list() + b" " * (96 << 10)
            self.send_response(200)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            step = 2 << 10
            try:
                for at in range(0, len(body), step):
                    self.wfile.write(body[at:at + step])
                    self.wfile.flush()
                    time.sleep(1 / 16)
            except OSError:
                pass
            return
        if fault == "http09":
            self.wfile.write(b"<pricelist/>\n")
            self.close_connection = True
            return
        if fault == "reset":
            # Closing with a zero linger time sends a reset instead of an end.
            # The descriptor is closed here: the server's own shutdown would
            # send an orderly end first.
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            os.close(self.connection.detach())
            self.close_connection = True
            return
        if fault == "error502xml":
            self._send(self.server.site.price_list(), status=502)
            return
        if fault == "error500":
            self._send(error_page(), status=500, content_type="text/html; charset=windows-1251")
            return
        if fault == "badxml":
            whole = self.server.site.price_list()
            self._send(whole[:len(whole) // 2])
            return

        site = self.server.site
        if path == PRICE_LIST:
            self._send(site.price_list(newsbreak=fault == "newsbreak", newstab=fault == "newstab"))
        elif path == CHECK_BOUGHT:
            account = site.account(fields.get("login"), fields.get("pass"))
            if account is None:
                self._send(b'<?xml version="1.0" encoding="utf-8"?>\n<account error="login"/>\n')
                return
            ever = account.get("ever_text", ":".join(site.numbers(account, "ever")))
            bought = account.get("bought_text", ":".join(site.numbers(account, "bought")))
            self._send(('<?xml version="1.0" encoding="utf-8"?>\n<account>\n'
                        f"  <user ever={quoteattr(ever)} bought={quoteattr(bought)}/>\n"
                        "</account>\n").encode("utf-8"))
        elif path == NEWS:
            if fields.get("from") == site.lastnews or not site.news:
                self._send(b"", content_type="application/octet-stream")
            else:
                self._send(site.compressed_news(), content_type="application/octet-stream")
        elif path == DOWNLOAD:
            self._send(self._download(fields, fault), content_type="application/octet-stream")
        else:
            self._send(b"<html><body>Not found</body></html>", status=404,
                       content_type="text/html")

    def _download(self, fields, fault):
        site = self.server.site
        account = site.account(fields.get("login"), fields.get("pass"))
        issue = site.issue_by_file(fields.get("fn", ""))
        if account is None or issue is None or "full" not in issue:
            return b""
        bought = set(site.numbers(account, "bought"))
        if issue["n3"] not in bought:
            return b""
        with open(issue["full"], "rb") as f:
            data = f.read()
        if fault == "damaged":
            cut = bytearray(data[:max(1, len(data) * 2 // 3)])
            for i in range(8, len(cut), 7):
                cut[i] ^= 0x5A
            return bytes(cut)
        if fault == "otherissue":
            for _, issues in site.sections:
                for other in issues:
                    if other is not issue and "full" in other:
                        with open(other["full"], "rb") as f:
                            return f.read()
            return b""
        return data


class DemoServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, site, log_path, faults, proxy_auth, time_limit):
        super().__init__(("127.0.0.1", port), Handler)
        self.site = site
        self.log_path = log_path
        self.log_lock = threading.Lock()
        self.faults = faults
        self.proxy_auth = proxy_auth
        self.time_limit = time_limit
        self._bomb = None
        self._bomb_lock = threading.Lock()

    def handle_error(self, request, client_address):
        # A client that gives up on a huge or stalled answer is expected.
        if isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            return
        super().handle_error(request, client_address)

    def bomb(self):
        with self._bomb_lock:
            if self._bomb is None:
                self._bomb = gzip_bomb()
            return self._bomb


def parse_fault(text):
    mode, _, path = text.partition("@")
    if mode not in FAULT_PATHS:
        raise argparse.ArgumentTypeError(f"unknown fault {mode!r}")
    return mode, (path or None)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description="Demo publisher site on 127.0.0.1.")
    p.add_argument("--config", default=os.path.join(here, "demo-site.json"),
                   help="JSON file with sections, accounts and news")
    p.add_argument("--issues-dir", help="folder of the issue files (default: from the config)")
    p.add_argument("--port", type=int, default=8765, help="port; 0 picks a free one")
    p.add_argument("--log", help="append one JSON line per request to this file")
    p.add_argument("--time-limit", type=float, default=3600, help="stop after this many seconds")
    p.add_argument("--fault", type=parse_fault, action="append", default=[],
                   help="misbehave: MODE[@PATH] (see the module's description)")
    p.add_argument("--proxy-auth", choices=("basic", "digest"),
                   help="as a proxy, ask for credentials of this kind (407) when none are given")
    args = p.parse_args(argv)

    with open(args.config, encoding="utf-8") as f:
        config = json.load(f)
    config_dir = os.path.dirname(os.path.abspath(args.config))
    if args.issues_dir:
        issues_dir = os.path.abspath(args.issues_dir)
    elif config.get("issues_dir"):
        issues_dir = os.path.join(config_dir, config["issues_dir"])
    else:
        issues_dir = None
    site = Site(config, config_dir, issues_dir)

    server = DemoServer(args.port, site, args.log, args.fault, args.proxy_auth, args.time_limit)
    print(f"PORT {server.server_address[1]}", flush=True)
    print(f"demo site on http://127.0.0.1:{server.server_address[1]} "
          f"for {args.time_limit:g} s", file=sys.stderr, flush=True)

    def stop():
        time.sleep(args.time_limit)
        os._exit(0)

    threading.Thread(target=stop, daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
