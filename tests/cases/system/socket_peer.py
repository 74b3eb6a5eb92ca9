# A small loopback peer for the socket cases. Prints its port, then serves
# for at most a minute whatever happens.
#   echo      TCP: sends back what it receives; "!close" ends the connection
#             after echoing what came before it
#   udp       UDP: sends back every datagram, prefixed with "re:"
#   clients N PORT  connects N clients to the engine at PORT at once, sends
#             each its own lines, checks every echo, prints a summary
#   reuse PORT  a client sends a line, then half a line and resets; a second
#             client from the same local port then sends its own line
#   load N LANES PORT  N clients in LANES lanes, each lane reusing its own
#             local port; every fifth client sends half a line and resets,
#             the others check the echo of their own two lines to the byte
#   freeport  prints a loopback port that is free now
#   tls CERT  as echo, over TLS with the certificate and key of the PEM file;
#             "!unwrap" sends the closing alert after echoing what came
#             before it and keeps the connection open a while
import socket
import sys
import threading
import time

signal_time = time.time() + 60


def echo_connection(c, wrap=None):
    c.settimeout(30)
    try:
        if wrap is not None:
            c = wrap(c)
        while time.time() < signal_time:
            data = c.recv(65536)
            if not data:
                break
            at = data.find(b"!close")
            if at >= 0:
                c.sendall(data[:at])
                break
            at = data.find(b"!unwrap")
            if at >= 0 and wrap is not None:
                c.sendall(data[:at])
                c = c.unwrap()
                time.sleep(5)
                break
            c.sendall(data)
    except OSError:
        pass
    c.close()


def echo(wrap=None):
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    s.listen(64)
    print(s.getsockname()[1], flush=True)
    s.settimeout(1)
    while time.time() < signal_time:
        try:
            c, _ = s.accept()
        except socket.timeout:
            continue
        threading.Thread(target=echo_connection, args=(c, wrap), daemon=True).start()


def udp():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    print(s.getsockname()[1], flush=True)
    s.settimeout(1)
    while time.time() < signal_time:
        try:
            data, peer = s.recvfrom(65536)
        except socket.timeout:
            continue
        s.sendto(b"re:" + data, peer)


def clients(count, port):
    import selectors
    sel = selectors.DefaultSelector()
    socks = []
    deadline = time.time() + 30
    for i in range(count):
        # The engine may not listen yet: the first connection tries again.
        while True:
            try:
                c = socket.create_connection(("127.0.0.1", port), timeout=10)
                break
            except ConnectionRefusedError:
                if i > 0 or time.time() > deadline:
                    raise
                time.sleep(0.05)
        socks.append(c)
    # Every client sends 20 numbered lines in a few pieces; all at once.
    want = {}
    got = {}
    for i, c in enumerate(socks):
        payload = b"".join(b"client %d line %d %s\n" % (i, j, b"x" * (j * 7)) for j in range(20))
        want[c] = payload
        got[c] = b""
        c.sendall(payload[: len(payload) // 2])
    for c in socks:
        c.sendall(want[c][len(want[c]) // 2:])
        c.setblocking(False)
        sel.register(c, selectors.EVENT_READ)
    left = set(socks)
    while left and time.time() < deadline:
        for key, _ in sel.select(timeout=1):
            c = key.fileobj
            try:
                data = c.recv(65536)
            except BlockingIOError:
                continue
            got[c] += data
            if len(got[c]) >= len(want[c]) or not data:
                sel.unregister(c)
                left.discard(c)
    good = sum(1 for c in socks if got[c] == want[c])
    print("clients %d, echoed intact %d" % (count, good), flush=True)
    for c in socks:
        c.close()


def from_port(local, port, deadline):
    # A client bound to a chosen local port; the engine may not listen yet.
    while True:
        c = socket.socket()
        c.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        c.settimeout(10)
        try:
            c.bind(("127.0.0.1", local))
            c.connect(("127.0.0.1", port))
            return c
        except OSError:
            c.close()
            if time.time() > deadline:
                raise
            time.sleep(0.02)


def reset(c):
    # Closes with a reset: the local port is free again at once.
    c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, b"\1\0\0\0\0\0\0\0")
    c.close()


def expect(c, want):
    got = b""
    try:
        while len(got) < len(want):
            data = c.recv(65536)
            if not data:
                break
            got += data
    except OSError:
        pass
    return got


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def reuse(port):
    local = free_port()
    deadline = time.time() + 20
    a = from_port(local, port, deadline)
    a.sendall(b"first line\n")
    print("first:", expect(a, b"first line\n") == b"first line\n", flush=True)
    a.sendall(b"half a li")
    time.sleep(0.2)
    reset(a)
    b = from_port(local, port, deadline)
    b.sendall(b"second client\n")
    b.settimeout(3)
    print("second:", expect(b, b"second client\n"), flush=True)
    b.sendall(b"quit\n")
    b.close()


def load(count, lanes, port):
    results = {"good": 0, "wrong": 0, "bad": 0}
    lock = threading.Lock()
    deadline = time.time() + 45

    def lane(k):
        local = free_port()
        for i in range(k, count, lanes):
            c = from_port(local, port, deadline)
            if i % 5 == 4:
                c.sendall(b"abrupt %d" % i)
                reset(c)
                with lock:
                    results["bad"] += 1
                continue
            ok = True
            for j in range(2):
                line = b"client %d line %d %s\n" % (i, j, b"y" * (i % 300))
                c.sendall(line)
                ok = expect(c, line) == line and ok
            reset(c)
            with lock:
                results["good" if ok else "wrong"] += 1

    threads = [threading.Thread(target=lane, args=(k,)) for k in range(lanes)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print("good %(good)d, wrong %(wrong)d, abrupt %(bad)d" % results, flush=True)
    c = from_port(0, port, deadline)
    c.sendall(b"quit\n")
    c.close()


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "freeport":
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        print(s.getsockname()[1])
    elif mode == "echo":
        echo()
    elif mode == "tls":
        import ssl
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2])
        echo(lambda c: context.wrap_socket(c, server_side=True))
    elif mode == "udp":
        udp()
    elif mode == "reuse":
        reuse(int(sys.argv[2]))
    elif mode == "load":
        load(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]))
    else:
        clients(int(sys.argv[2]), int(sys.argv[3]))
