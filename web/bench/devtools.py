"""Chromium's tracing through the DevTools protocol, for the page's
benchmark: the browser's websocket, which chromedriver opens and names in
its capabilities, spoken directly, since python3-selenium hands over no
protocol events and Debian ships no websocket client for Python 3.

    with Tracer(driver, CATEGORIES) as tracer:
        ... drive the page ...
    events = tracer.events      # the trace's events, Chrome's JSON format
"""
import base64
import json
import os
import socket
import struct
import urllib.parse
import urllib.request


class Connection:
    """One websocket (RFC 6455) to the browser: text frames, no extensions."""

    def __init__(self, address):
        info = json.load(urllib.request.urlopen(f"http://{address}/json/version"))
        url = urllib.parse.urlparse(info["webSocketDebuggerUrl"])
        self.sock = socket.create_connection((url.hostname, url.port))
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {url.path} HTTP/1.1\r\nHost: {url.netloc}\r\n"
                           "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            head += self.sock.recv(1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(head.decode(errors="replace"))
        self.buffer = b""
        self.last_id = 0

    def close(self):
        self.sock.close()

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise EOFError("the browser closed its DevTools socket")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self):
        """The next message, its fragments joined."""
        data = b""
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            data += self._read(n)
            if b0 & 0x80:
                return json.loads(data)

    def send(self, method, params=None):
        self.last_id += 1
        payload = json.dumps({"id": self.last_id, "method": method, "params": params or {}}).encode()
        n = len(payload)
        if n < 126:
            head = struct.pack(">BB", 0x81, 0x80 | n)
        elif n < 1 << 16:
            head = struct.pack(">BBH", 0x81, 0x80 | 126, n)
        else:
            head = struct.pack(">BBQ", 0x81, 0x80 | 127, n)
        mask = os.urandom(4)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))
        return self.last_id

    def call(self, method, params=None):
        """Sends a command and waits for its answer; events meanwhile are dropped."""
        sent = self.send(method, params)
        while True:
            message = self.receive()
            if message.get("id") == sent:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result")


class Tracer:
    """Traces the whole browser (every process) while the block runs."""

    def __init__(self, driver, categories):
        self.address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
        self.categories = categories
        self.events = []

    def __enter__(self):
        self.connection = Connection(self.address)
        self.connection.call("Tracing.start", {"transferMode": "ReportEvents",
                                               "traceConfig": {"includedCategories": self.categories}})
        return self

    def __exit__(self, *exc):
        try:
            self.connection.send("Tracing.end")
            while True:
                message = self.connection.receive()
                if message.get("method") == "Tracing.dataCollected":
                    self.events.extend(message["params"]["value"])
                elif message.get("method") == "Tracing.tracingComplete":
                    break
        finally:
            self.connection.close()
        return False
