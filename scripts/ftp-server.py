#!/usr/bin/python3
"""A private FTP server on loopback for the demo and the tests.

    ftp-server.py --root DIR --port PORT[-LAST] --passive FROM-TO [--throttle BYTES_PER_SECOND]

The account comes from the environment (NORVA_FTP_USER, NORVA_FTP_PASSWORD), so it never shows in the
process list. Given a range of ports, the server listens on the first free one, so that test runs of
several checkouts can share the range; it prints "ready PORT" once it listens. A file "X.drop" beside a file X makes every
download of X break off half way: the server sends half of X and then drops both connections, as a
failing line would (the tests use this). --throttle sends downloads no faster than the given rate, as a slow
line would.
"""

import argparse
import logging
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


class DroppingFile:
    """Gives half of the file, then cuts the control and data connections."""

    def __init__(self, file, handler):
        self._file = file
        self._handler = handler
        self._left = max(1, os.fstat(file.fileno()).st_size // 2)

    def read(self, size=-1):
        if self._left > 0:
            chunk = self._file.read(min(size, self._left) if size > 0 else self._left)
            self._left -= len(chunk)
            return chunk
        for channel in (self._handler.data_channel, self._handler):
            if channel is not None and channel.socket is not None:
                try:
                    channel.socket.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
        return b""

    def __getattr__(self, name):
        return getattr(self._file, name)


class DroppingFS(AbstractedFS):
    def open(self, filename, mode):
        file = super().open(filename, mode)
        if "r" in mode and os.path.exists(filename + ".drop"):
            return DroppingFile(file, self.cmd_channel)
        return file


class Handler(FTPHandler):
    abstracted_fs = DroppingFS
    use_sendfile = False  # every download goes through the file object, so drops work
    auth_failed_timeout = 0  # a wrong password is answered at once


def port_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def listen(ports, handler):
    for port in ports:
        try:
            return FTPServer(("127.0.0.1", port), handler), port
        except OSError:
            if port == ports[-1]:
                raise
    raise ValueError("empty port range")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", required=True, help="PORT or FIRST-LAST")
    parser.add_argument("--passive", required=True, help="FROM-TO")
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second of a download")
    args = parser.parse_args()

    config_logging(level=logging.WARNING)  # only trouble; a busy log would fill an unread pipe
    authorizer = DummyAuthorizer()
    authorizer.add_user(os.environ["NORVA_FTP_USER"], os.environ["NORVA_FTP_PASSWORD"], args.root, perm="elr")
    Handler.authorizer = authorizer
    Handler.passive_ports = port_range(args.passive)
    handler = Handler
    if args.throttle > 0:
        ThrottledDTPHandler.write_limit = args.throttle
        handler = type("ThrottledHandler", (Handler,), {"dtp_handler": ThrottledDTPHandler})
    server, port = listen(port_range(args.port), handler)
    print(f"ready {port}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
