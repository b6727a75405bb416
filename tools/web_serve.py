#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 only, with the types a page needs (WebAssembly, the manifest)
and no caching, so a rebuilt page is what the next reload gets.

    web_serve.py FOLDER PORT     (PORT 0: any free port, printed on the first line)
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".woff2": "font/woff2", ".data": "application/octet-stream",
                             ".js": "text/javascript"})

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
