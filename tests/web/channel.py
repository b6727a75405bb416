"""The websocket both browser clients speak over: numbered JSON commands, each answer picked out
by its number, every other message kept as an event. Every wait has a bound."""
import json
import time

import websocket  # Debian's python3-websocket


class BrowserError(RuntimeError):
    pass


class Channel:
    def __init__(self, url, timeout=30):
        self.ws = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, params=None, timeout=30):
        """The whole answer to one command (the protocol decides what an error looks like)."""
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params or {}}))
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.ws.settimeout(max(0.1, deadline - time.time()))
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                break
            if message.get("id") == mine:
                return message
            self.events.append(message)
        raise BrowserError("no answer to " + method)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class PageScripts:
    """What both browser clients build on their own evaluate() and console()."""

    def wait_for(self, expression, seconds=30, what=None):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise BrowserError("timed out waiting for " + (what or expression) + "\n" + "\n".join(self.console()[-20:]))
