#!/usr/bin/env python3
"""A client for the Hold'em client's inspection channel (holdem --inspect PORT).

Standard library only. As a module:

    from holdem_inspect import Inspector
    with Inspector.connect(7400, data_dir="/tmp/holdem-data") as ui:
        ui.wait("LoginScreen/btnLogin", timeout=20)
        ui.type("LoginScreen/LoginUsername", "demo")
        ui.tap("LoginScreen/btnLogin")

From the shell, one verb per call:

    scripts/holdem_inspect.py --port 7400 --data-dir DIR dump LoginScreen
    scripts/holdem_inspect.py --port 7400 --data-dir DIR tap LoginScreen/btnLogin
    scripts/holdem_inspect.py --port 7400 --data-dir DIR wait LobbyScreeen shown 20
    scripts/holdem_inspect.py --port 7400 --data-dir DIR events
    scripts/holdem_inspect.py --port 7400 --data-dir DIR screenshot shot.png

The token is read from the file the client wrote in its data folder
(inspect-token), or given with --token / HOLDEM_INSPECT_TOKEN.
"""

import argparse
import base64
import hashlib
import json
import os
import socket
import struct
import sys
import time

# The client's own data folder when it runs without --data-dir.
DEFAULT_DATA_DIR = os.path.join(
    os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share"), "Holdem", "holdem")


class InspectError(Exception):
    """The channel refused a request; the message is the channel's own."""

    def __init__(self, message, reply=None):
        super().__init__(message)
        self.reply = reply or {}


class WebSocket:
    """The client side of RFC 6455, text frames only, enough for the channel."""

    def __init__(self, host, port, timeout=30.0):
        self.sock = socket.create_connection((host, port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET / HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n"
        )
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the channel closed during the handshake")
            head += chunk
        head, self.buffer = head.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if " 101 " not in lines[0] + " ":
            raise ConnectionError(f"the channel refused the handshake: {lines[0]}")
        accept = base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest()).decode()
        if not any(l.lower().startswith("sec-websocket-accept:") and l.split(":", 1)[1].strip() == accept for l in lines):
            raise ConnectionError("the channel's handshake answer does not match")

    def send(self, text):
        data = text.encode()
        header = bytes([0x81])
        mask_bit = 0x80
        if len(data) < 126:
            header += bytes([mask_bit | len(data)])
        elif len(data) < 65536:
            header += bytes([mask_bit | 126]) + struct.pack("!H", len(data))
        else:
            header += bytes([mask_bit | 127]) + struct.pack("!Q", len(data))
        mask = os.urandom(4)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(data)))

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("the channel closed the connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self, timeout=None):
        """The next text message; None once the channel closed."""
        self.sock.settimeout(timeout)
        message = b""
        while True:
            first, second = self._read(2)
            opcode = first & 0x0F
            length = second & 0x7F
            if length == 126:
                (length,) = struct.unpack("!H", self._read(2))
            elif length == 127:
                (length,) = struct.unpack("!Q", self._read(8))
            payload = self._read(length)
            if opcode == 0x8:
                return None
            if opcode == 0x9:  # ping: answer, keep reading
                self.sock.sendall(bytes([0x8A, 0x80 | len(payload)]) + b"\0\0\0\0" + payload)
                continue
            if opcode in (0x1, 0x2, 0x0):
                message += payload
                if first & 0x80:
                    return message.decode("utf-8", "replace")

    def close(self):
        try:
            self.sock.sendall(bytes([0x88, 0x80]) + os.urandom(4))
        except OSError:
            pass
        self.sock.close()


def read_token(data_dir):
    path = os.path.join(data_dir, "inspect-token")
    with open(path, encoding="ascii") as f:
        return f.read().strip()


class Inspector:
    """One connection to the channel. Every call waits for its answer and
    raises InspectError when the channel refuses; events that arrive
    meanwhile are kept in `events` (after events(True))."""

    def __init__(self, ws, log=None):
        self.ws = ws
        self.next_id = 1
        self.events = []
        self.log = log

    @classmethod
    def connect(cls, port, token=None, data_dir=None, host="127.0.0.1", log=None):
        if token is None:
            token = os.environ.get("HOLDEM_INSPECT_TOKEN") or read_token(data_dir or DEFAULT_DATA_DIR)
        inspector = cls(WebSocket(host, port), log=log)
        inspector.request("auth", token=token)
        return inspector

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.ws.close()

    def request(self, verb, timeout=60.0, **fields):
        request_id = self.next_id
        self.next_id += 1
        self.ws.send(json.dumps(dict(id=request_id, verb=verb, **fields)))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise InspectError(f"{verb}: no answer within {timeout} s")
            text = self.ws.receive(timeout=left)
            if text is None:
                raise InspectError(f"{verb}: the channel closed the connection")
            message = json.loads(text)
            if "event" in message:
                self.events.append(message)
                continue
            if message.get("id") not in (request_id, None):
                continue
            if not message.get("ok"):
                raise InspectError(f"{verb}: {message.get('error')}", message)
            return message

    def dump(self, path=None, depth=-1):
        fields = {"depth": depth}
        if path:
            fields["path"] = path
        return self.request("dump", **fields)["node"]

    def node(self, path):
        return self.dump(path, depth=0)

    def _say(self, text):
        if self.log:
            self.log(text)

    def tap(self, path):
        self._say(f"tap {path}")
        self.request("tap", path=path)

    def type(self, path, text, secret=False):
        self._say(f"type {path} {'***' if secret else repr(text)}")
        self.request("type", path=path, text=text)

    def set(self, path, value):
        self._say(f"set {path} {value!r}")
        self.request("set", path=path, value=value)

    def back(self):
        self._say("back")
        self.request("back")

    def wait(self, path, until="shown", timeout=10.0):
        self._say(f"wait {path} {until} {timeout}")
        request_id = self.next_id
        self.next_id += 1
        self.ws.send(json.dumps({"id": request_id, "verb": "wait", "path": path, "until": until, "timeout": timeout}))
        while True:
            text = self.ws.receive(timeout=timeout + 10.0)
            if text is None:
                raise InspectError("wait: the channel closed the connection")
            message = json.loads(text)
            if "event" in message:
                self.events.append(message)
                continue
            if message.get("id") != request_id:
                continue
            if not message.get("ok"):
                raise InspectError(f"wait: {message.get('error')}", message)
            return message.get("node")

    def listen(self, on=True):
        self.request("events", on=on)

    def next_event(self, timeout=None):
        if self.events:
            return self.events.pop(0)
        text = self.ws.receive(timeout=timeout)
        return None if text is None else json.loads(text)

    def screenshot(self, file):
        png = base64.b64decode(self.request("screenshot")["png"])
        with open(file, "wb") as f:
            f.write(png)
        return len(png)

    def quit(self):
        self._say("quit")
        self.request("quit")


def walk(node):
    """Every node of a dump, in tree order."""
    yield node
    for child in node.get("children", []):
        yield from walk(child)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Talk to a running Hold'em client's inspection channel.")
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--data-dir", default=None, help="the client's --data-dir (where inspect-token is)")
    parser.add_argument("--token", default=None)
    parser.add_argument("verb", choices=["dump", "tap", "type", "set", "back", "wait", "events", "screenshot", "quit"])
    parser.add_argument("args", nargs="*")
    options = parser.parse_args(argv)
    a = options.args
    try:
        with Inspector.connect(options.port, options.token, options.data_dir, options.host) as ui:
            if options.verb == "dump":
                print(json.dumps(ui.dump(a[0] if a else None, int(a[1]) if len(a) > 1 else -1), indent=2))
            elif options.verb == "tap":
                ui.tap(a[0])
            elif options.verb == "type":
                ui.type(a[0], a[1])
            elif options.verb == "set":
                ui.set(a[0], json.loads(a[1]))
            elif options.verb == "back":
                ui.back()
            elif options.verb == "wait":
                until = a[1] if len(a) > 1 else "shown"
                timeout = float(a[2]) if len(a) > 2 else 10.0
                print(json.dumps(ui.wait(a[0], until, timeout), indent=2))
            elif options.verb == "events":
                ui.listen(True)
                while (event := ui.next_event()) is not None:
                    print(json.dumps(event), flush=True)
            elif options.verb == "screenshot":
                print(f"{a[0]}: {ui.screenshot(a[0])} bytes")
            elif options.verb == "quit":
                ui.quit()
    except (InspectError, OSError, IndexError, ValueError) as error:
        print(f"holdem_inspect: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
