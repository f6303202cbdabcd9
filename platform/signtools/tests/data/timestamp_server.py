#!/usr/bin/env python3
"""A time-stamp server for the signing tests, on 127.0.0.1.

timestamp_server.py <folder> <delay-seconds>
<folder> holds tsa.pem, tsa.key and ts.cnf. The server writes its port to <folder>/port and
one line per request to <folder>/requests ("rfc3161" or "authenticode"). Every answer waits
<delay-seconds> first, so a test can look at the signing processes meanwhile.
"""
import base64
import http.server
import os
import subprocess
import sys
import tempfile
import time

FOLDER = sys.argv[1]
DELAY = float(sys.argv[2])


def tlv(data, at):
    """Tag, start of the value, end of the value of the DER item at `at`."""
    tag = data[at]
    length = data[at + 1]
    at += 2
    if length & 0x80:
        count = length & 0x7F
        length = int.from_bytes(data[at:at + count], "big")
        at += count
    return tag, at, at + length


def authenticode_digest(request):
    """The signature an Authenticode time-stamp request carries."""
    _, outer, _ = tlv(request, 0)              # TimeStampRequest
    _, _, after_type = tlv(request, outer)     # countersignature type
    _, content, _ = tlv(request, after_type)   # ContentInfo
    _, _, after_oid = tlv(request, content)    # data
    _, explicit, _ = tlv(request, after_oid)   # [0]
    _, start, end = tlv(request, explicit)     # OCTET STRING
    return request[start:end]


def run(args, data):
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        time.sleep(DELAY)
        kind = "rfc3161" if self.headers.get("Content-Type") == "application/timestamp-query" else "authenticode"
        with open(os.path.join(FOLDER, "requests"), "a") as log:
            log.write(kind + "\n")
        try:
            if kind == "rfc3161":
                with tempfile.NamedTemporaryFile(dir=FOLDER) as query:
                    query.write(body)
                    query.flush()
                    answer = run(["openssl", "ts", "-reply", "-config", os.path.join(FOLDER, "ts.cnf"),
                                  "-queryfile", query.name, "-inkey", os.path.join(FOLDER, "tsa.key"),
                                  "-signer", os.path.join(FOLDER, "tsa.pem")], b"")
                content_type = "application/timestamp-reply"
            else:
                digest = authenticode_digest(base64.b64decode(body))
                signed = run(["openssl", "cms", "-sign", "-binary", "-nodetach", "-outform", "DER", "-md", "sha1",
                              "-signer", os.path.join(FOLDER, "tsa.pem"), "-inkey", os.path.join(FOLDER, "tsa.key")],
                             digest)
                answer = base64.b64encode(signed)
                content_type = "application/octet-stream"
        except Exception:  # a broken request: the tool must fail, not this server
            self.send_response(500)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(FOLDER, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.rename(os.path.join(FOLDER, "port.tmp"), os.path.join(FOLDER, "port"))
server.serve_forever()
