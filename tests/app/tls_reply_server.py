#!/usr/bin/env python3
"""A loopback HTTPS server for the update check's tests: prints its port, then answers until it is stopped.

Paths: /version/<text> answers the text (URL-decoded), /redirect answers 302 to /version, /stall never answers,
/big answers 200 KB whose version lines come after the first 150 KB.
"""
import http.server
import ssl
import sys
import time
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path.startswith("/version/"):
            self.answer(200, urllib.parse.unquote(self.path[len("/version/"):]).encode())
        elif self.path == "/redirect":
            self.answer(302, b"ARC 0\nCV 9\n", [("Location", "/version/ARC%200%0ACV%209%0A")])
        elif self.path == "/stall":
            time.sleep(30)
        elif self.path == "/big":
            self.answer(200, b"x" * 150000 + b"\nARC 0\nCV 9\nCR 0\nCF 0\n" + b"y" * 50000)
        else:
            self.answer(404, b"")


def main():
    certificate, key = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
