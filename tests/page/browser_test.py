#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# pictrim-page's pages in a real browser: headless Chromium driven by
# chromedriver loads each page from file:// and reads its canvas, which must
# equal the set as this test draws it itself from the set's own files (its
# own small reading of CNF, CEL and KCF, not the program's, translucent and
# 32-bit cels blended as gnomekiss blends them). Presses and drags are real
# input events (CDP Input.dispatchMouseEvent / dispatchTouchEvent), sets
# are switched by key, and the driver's log must show no request besides
# the page itself. FKiSS is checked on small sets written here, the set's
# clock driven to the times the test names (the running page's drive());
# the real sets are drawn without their FKiSS lines, which the comparison
# with gnomekiss (scripts/page-compare.sh) covers.
#
#   browser_test.py PICTRIM_PAGE PICTRIM_CUT SHARED_DIR EXAMPLE_DIR
#
# The reader's side is tried too: a phone (390 x 844, touch), the keyboard
# alone and the accessibility tree, the reader's language, the pose kept,
# saved and reset, a page made from a set's archive; and the page is opened
# in Debian's firefox-esr as well, through its Marionette protocol.
#
# Exits 77 (skipped) when Chromium, chromedriver or selenium is missing; the
# real sets' tests are skipped, with their line, when SHARED_DIR has no KiSS
# sets, and the Firefox test when firefox-esr is not installed.
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    print("browser_test: python3-selenium is not installed")
    sys.exit(77)

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
if not (os.access(CHROMIUM, os.X_OK) and os.access(CHROMEDRIVER, os.X_OK)):
    print("browser_test: chromium or chromium-driver is not installed")
    sys.exit(77)

PAGE_EXE, CUT_EXE, SHARED, EXAMPLE = sys.argv[1:5]
del sys.argv[1:5]

# ---- The set, as this test reads and draws it -------------------------------


def slurp(path):
    with open(path, "rb") as f:
        return f.read()


def find(folder, name):
    """The file of `name` in `folder`, letter case ignored."""
    name = name.decode("cp932").replace("\\", "/")
    path = folder
    for part in name.split("/"):
        entries = {e.lower(): e for e in sorted(os.listdir(path), reverse=True)}
        if part.lower() not in entries:
            return None
        path = os.path.join(path, entries[part.lower()])
    return path


def read_kcf(data):
    if data[:4] == b"KiSS":
        bits, colors, groups = data[5], *struct.unpack_from("<HH", data, 8)
        data = data[32:]
    else:
        bits, colors, groups = 12, 16, min(len(data) // 32, 10)
    out = []
    for g in range(groups):
        table = []
        for i in range(colors):
            n = g * colors + i
            if bits == 24:
                table.append(tuple(data[n * 3:n * 3 + 3]))
            else:
                a, b = data[n * 2], data[n * 2 + 1]
                table.append(((a >> 4) * 17, (b & 15) * 17, (a & 15) * 17))
        out.append(table)
    return out


def read_cel(data):
    if data[:4] == b"KiSS":
        bits = data[5]
        w, h, x, y = struct.unpack_from("<HHHH", data, 8)
        data = data[32:]
    else:
        bits, (w, h), x, y = 4, struct.unpack_from("<HH", data, 0), 0, 0
        data = data[4:]
    rows = []
    stride = w * 4 if bits == 32 else w if bits == 8 else (w + 1) // 2
    for j in range(h):
        row = data[j * stride:(j + 1) * stride]
        if bits == 32:  # blue, green, red, alpha: kept as (red, green, blue, alpha)
            rows.append([(row[i * 4 + 2], row[i * 4 + 1], row[i * 4], row[i * 4 + 3]) for i in range(w)])
        elif bits == 8:
            rows.append(list(row))
        else:
            rows.append([(row[i // 2] >> 4) if i % 2 == 0 else row[i // 2] & 15 for i in range(w)])
    return {"w": w, "h": h, "x": x, "y": y, "rows": rows, "bits": bits}


def blend(below, colour, alpha):
    """gnomekiss's sum: below + alpha * (colour - below) / 255, cut towards 0."""
    if alpha == 255:
        return tuple(colour)
    return tuple(d + int(alpha * (c - d) / 255) for d, c in zip(below, colour))


class KissSet:
    def __init__(self, cnf):
        folder = os.path.dirname(cnf)
        self.width, self.height = 448, 320
        self.palettes, self.cels, self.sets = [], [], []
        in_places = False
        for raw in re.split(rb"\r\n|\r|\n", slurp(cnf)):
            line = raw.split(b";")[0]
            comment = raw[len(line):]
            if line[:1] in (b" ", b"\t") and in_places:
                self.sets[-1]["points"] += self.points(line)
                continue
            if line.strip():
                in_places = False
            if m := re.match(rb"\(\s*(\d+)\s*,\s*(\d+)", line):
                self.width, self.height = int(m[1]), int(m[2])
            elif line.startswith(b"%"):
                self.palettes.append(read_kcf(slurp(find(folder, line[1:].split()[0]))))
            elif m := re.match(rb"#(\d+)(?:\.(\d+))?\s+(\S+)(.*)", line):
                rest = m[4]
                pal = re.search(rb"\*(\d+)", rest)
                shown = rest.split(b":", 1)[1] if b":" in rest else b"0123456789"
                cel = read_cel(slurp(find(folder, m[3])))
                trans = re.search(rb"%[tT](\d+)", comment)
                cel.update(name=m[3].decode("cp932"), obj=int(m[1]), fix=int(m[2] or 0),
                           pal=int(pal[1]) if pal else 0,
                           sets={int(c) for c in shown.decode() if c.isdigit()},
                           alpha=255 - min(int(trans[1]), 255) if trans else 255)
                self.cels.append(cel)
            elif (m := re.match(rb"\$(\d+)(.*)", line)) and len(self.sets) < 10:
                self.sets.append({"group": int(m[1]), "points": self.points(m[2])})
                in_places = True
        # Sets 0 to 9 all stand; one without a "$" line has every object at 0,0.
        while len(self.sets) < 10:
            self.sets.append({"group": 0, "points": []})
        objects = max(c["obj"] for c in self.cels) + 1
        # An object crossing the right or bottom edge is moved in; a point
        # left of or above the playfield is put at its edge.
        right, bottom = [0] * objects, [0] * objects
        for c in self.cels:
            right[c["obj"]] = max(right[c["obj"]], c["x"] + c["w"])
            bottom[c["obj"]] = max(bottom[c["obj"]], c["y"] + c["h"])
        self.extent = list(zip(right, bottom))
        self.start = []
        for s in self.sets:
            pts = (s["points"] + [None] * objects)[:objects]
            self.start.append([(max(min(p[0], self.width - right[o]), 0),
                                max(min(p[1], self.height - bottom[o]), 0)) if p else (0, 0)
                               for o, p in enumerate(pts)])

    @staticmethod
    def points(text):
        out = []
        for token in re.findall(rb"\*|-?\d+\s*,\s*-?\d+", text):
            out.append(None if token == b"*" else tuple(int(v) for v in token.split(b",")))
        return out

    def colour(self, pal, group, index):
        groups = self.palettes[pal]
        table = groups[group] if group < len(groups) else groups[0]
        return table[index] if index < len(table) else (0, 0, 0)

    def dragged(self, set_number, obj, dx, dy):
        """Where a drag by dx, dy puts the object: kept within the playfield."""
        x, y = self.start[set_number][obj]
        right, bottom = self.extent[obj]
        return (max(min(x + dx, self.width - right), 0), max(min(y + dy, self.height - bottom), 0))

    def topmost(self, set_number):
        """Each object's pixels where it is on top, as {object: [(x, y), ...]}."""
        owner = {}
        at = self.start[set_number]
        for cel in reversed(self.cels):
            if set_number not in cel["sets"]:
                continue
            ox, oy = at[cel["obj"]]
            for j, row in enumerate(cel["rows"]):
                for i, v in enumerate(row):
                    x, y = ox + cel["x"] + i, oy + cel["y"] + j
                    if (v[3] if cel["bits"] == 32 else v) and 0 <= x < self.width and 0 <= y < self.height:
                        owner[(x, y)] = cel["obj"]
        out = {}
        for point, obj in sorted(owner.items()):
            out.setdefault(obj, []).append(point)
        return out

    def draw(self, set_number, moved=None, hidden=(), alpha=None):
        """The playfield as RGB rows; `moved` gives objects other points,
        `hidden` names cels unmapped, `alpha` cels' alphas by name."""
        group = self.sets[set_number]["group"]
        at = list(self.start[set_number])
        for obj, point in (moved or {}).items():
            at[obj] = point
        bg = self.colour(0, group, 0)
        field = [[bg] * self.width for _ in range(self.height)]
        for cel in reversed(self.cels):
            name = cel["name"].lower()
            a = (alpha or {}).get(name, cel["alpha"])
            if set_number not in cel["sets"] or name in hidden or a == 0:
                continue
            ox, oy = at[cel["obj"]]
            for j, row in enumerate(cel["rows"]):
                y = oy + cel["y"] + j
                if not 0 <= y < self.height:
                    continue
                for i, v in enumerate(row):
                    x = ox + cel["x"] + i
                    if not 0 <= x < self.width:
                        continue
                    if cel["bits"] == 32:
                        if v[3]:
                            over = 255 if a == 255 and v[3] == 255 else v[3] if a == 255 else v[3] * a // 255
                            field[y][x] = blend(field[y][x], v[:3], over)
                    elif v:
                        field[y][x] = blend(field[y][x], self.colour(cel["pal"], group, v), a)
        return field


# ---- The browser ------------------------------------------------------------


CANVAS_SCRIPT = """const c=document.getElementById('playfield');
const d=c.getContext('2d').getImageData(0,0,c.width,c.height).data;let s='';
for(let i=0;i<d.length;i+=32768)s+=String.fromCharCode.apply(null,d.subarray(i,i+32768));
return [c.width,c.height,btoa(s)]"""


def canvas_rows(read):
    w, h, data = read
    raw = base64.b64decode(data)
    return [[tuple(raw[(y * w + x) * 4:(y * w + x) * 4 + 3]) for x in range(w)] for y in range(h)]


class Browser:
    def __init__(self, phone=False, language=None):
        self.profile = tempfile.mkdtemp(prefix="pictrim-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ["--headless", "--disable-gpu", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update",
                    "--disable-sync", "--user-data-dir=" + self.profile,
                    "--window-size=1200,900"]:
            options.add_argument(arg)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        if phone:  # 390 x 844 CSS pixels at 3 device pixels each, touch only
            self.cdp("Emulation.setDeviceMetricsOverride",
                     {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if language:  # the browser's preferred language
            agent = self.driver.execute_script("return navigator.userAgent")
            self.cdp("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": language})
        os.makedirs(self.downloads)
        self.cdp("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, page, kept=False):
        """Loads the page once it has drawn; returns every URL requested
        while it loaded. Unless `kept`, the pose any page kept in the
        browser's storage (one for every file:// page) is cleared first."""
        self.driver.get("about:blank")
        self.driver.get_log("performance")
        url = "file://" + page
        if not kept:
            self.driver.get(url)
            self.driver.execute_script("localStorage.clear()")
        self.driver.get(url)
        self.driver.execute_async_script(
            "const done=arguments[0];(function wait(){"
            "if(performance.getEntriesByName('playfield-drawn').length)done();"
            "else setTimeout(wait,10)})()")
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        return url, requests

    def canvas(self):
        return canvas_rows(self.driver.execute_script(CANVAS_SCRIPT))

    def origin(self):
        """The canvas's top left corner in the viewport."""
        return self.driver.execute_script(
            "const r=document.getElementById('playfield').getBoundingClientRect();"
            "return [r.left,r.top]")

    def cdp(self, command, params):
        self.driver.execute_cdp_cmd(command, params)

    def mouse_drag(self, start, end, steps=4):
        ox, oy = self.origin()
        pts = [(start[0] + (end[0] - start[0]) * k / steps, start[1] + (end[1] - start[1]) * k / steps)
               for k in range(steps + 1)]
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": ox + pts[0][0] + 0.5,
                                              "y": oy + pts[0][1] + 0.5})
        self.cdp("Input.dispatchMouseEvent", {"type": "mousePressed", "x": ox + pts[0][0] + 0.5,
                                              "y": oy + pts[0][1] + 0.5, "button": "left",
                                              "buttons": 1, "clickCount": 1})
        for x, y in pts[1:]:
            self.cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": ox + x + 0.5,
                                                  "y": oy + y + 0.5, "button": "left", "buttons": 1})
        x, y = pts[-1]
        self.cdp("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": ox + x + 0.5,
                                              "y": oy + y + 0.5, "button": "left", "buttons": 0,
                                              "clickCount": 1})

    def touch_drag(self, start, end, steps=4):
        ox, oy = self.origin()
        for k in range(steps + 1):
            x = start[0] + (end[0] - start[0]) * k / steps
            y = start[1] + (end[1] - start[1]) * k / steps
            self.cdp("Input.dispatchTouchEvent", {"type": "touchStart" if k == 0 else "touchMove",
                                                  "touchPoints": [{"x": ox + x + 0.5, "y": oy + y + 0.5}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, text):
        for kind in ("keyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": text, "text": text,
                                                "code": "Digit" + text})

    KEYS = {"Tab": 9, "Enter": 13, " ": 32, "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39,
            "ArrowDown": 40}

    def press(self, key, shift=False, times=1):
        """A key that is no character's (Tab, Enter, Space, an arrow)."""
        code = {" ": "Space"}.get(key, key)
        text = {"Enter": "\r", " ": " "}.get(key)
        for _ in range(times):
            down = {"type": "rawKeyDown", "key": key, "code": code,
                    "windowsVirtualKeyCode": self.KEYS[key], "modifiers": 8 if shift else 0}
            self.cdp("Input.dispatchKeyEvent", down)
            if text:
                self.cdp("Input.dispatchKeyEvent", dict(down, type="char", text=text))
            self.cdp("Input.dispatchKeyEvent", dict(down, type="keyUp"))

    def script(self, text):
        return self.driver.execute_script(text)

    def ax_tree(self):
        """Chromium's accessibility tree: (role, name, {property: value}) for each node."""
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"),
                 {p["name"]: p["value"].get("value") for p in n.get("properties", [])}) for n in nodes]


# ---- Fixtures ---------------------------------------------------------------


def cel_gs(w, h, bits, pixels, x=0, y=0):
    head = b"KiSS" + bytes([0x20, bits, 0, 0]) + struct.pack("<HHHH", w, h, x, y) + bytes(16)
    if bits == 8:
        return head + bytes(pixels)
    stride = (w + 1) // 2
    body = bytearray(stride * h)
    for j in range(h):
        for i in range(w):
            body[j * stride + i // 2] |= pixels[j * w + i] << (0 if i % 2 else 4)
    return head + bytes(body)


def cel_old(w, h, pixels):
    return struct.pack("<HH", w, h) + cel_gs(w, h, 4, pixels)[32:]


def kcf24(groups):
    data = b"KiSS" + bytes([0x10, 24, 0, 0]) + struct.pack("<HH", len(groups[0]), len(groups)) + bytes(20)
    return data + b"".join(bytes(c) for g in groups for c in g)


def kcf_old(colours):
    return b"".join(bytes([(r // 17) << 4 | (b // 17), g // 17]) for r, g, b in colours)


def write_fixture(folder):
    """A small set that holds every form the page reads: 8-bit cels with
    offsets, a 4-bit cel, an old-form cel, a 24-bit palette with two groups
    and an old 12-bit one, a fixed object, a cel shown in one set only, a
    place left of the playfield, and an FKiSS line."""
    g0 = [(10, 20, 30)] + [(min(255, 16 * i), (255 - 3 * i) % 256, (37 * i) % 256) for i in range(1, 256)]
    g1 = [(200, 190, 180)] + [((37 * i) % 256, min(255, 16 * i), (255 - 3 * i) % 256) for i in range(1, 256)]
    files = {
        "MAIN.KCF": kcf24([g0, g1]),
        "old.kcf": kcf_old([(0, 0, 0)] + [(17 * i, 255 - 17 * i, 34 * (i % 8)) for i in range(1, 16)]),
        "Big.cel": cel_gs(40, 30, 8, [((i * 7) % 250) + 1 for i in range(1200)], 3, 2),
        "hole.cel": cel_gs(20, 20, 8, [0 if 5 <= i % 20 < 15 and 5 <= i // 20 < 15 else 9 for i in range(400)]),
        "four.cel": cel_gs(11, 9, 4, [(i % 15) + 1 for i in range(99)], 1, 1),
        "old.cel": cel_old(7, 5, [(i % 3) * 5 for i in range(35)]),
        "fixed.cel": cel_gs(16, 16, 8, [200] * 256),
        "one.cel": cel_gs(10, 10, 8, [120] * 100),
        "seven.cel": cel_gs(3, 3, 8, [50] * 9),
    }
    os.makedirs(os.path.join(folder, "Sub"))
    files["Sub/deep.cel"] = cel_gs(6, 6, 8, [77] * 36)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    cnf = (b"; a fixture\r\n(160,120)\r\n[3\r\n%main.kcf\r\n%OLD.KCF\r\n"
           b"#0 hole.cel\r\n#1 big.CEL ; the big one\r\n#2 four.cel\r\n#3 old.cel *1\r\n"
           b"#4.2 fixed.cel\r\n#5 one.cel :1\r\n#6 sub\\deep.cel\r\n"
           b";@EventHandler()\r\n"
           b"$0 10,10 30,40 * 120,5 100,90\r\n 60,60 -20,50\r\n"
           b"$1 20,20 80,60 5,5 157,118 100,90 40,40 *\r\n$0 * * *\r\n"
           b"#7 seven.cel :7\r\n$0\r\n$0\r\n$0\r\n$0\r\n$0\r\n")
    with open(os.path.join(folder, "fixture.cnf"), "wb") as out:
        out.write(cnf)
    return os.path.join(folder, "fixture.cnf")


def wav():
    """A short WAV file: 8-bit mono PCM, 8 kHz, 80 samples."""
    samples = bytes(128 + (40 if i % 8 < 4 else -40) for i in range(80))
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(samples)) + b"WAVE" +
            b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) +
            samples)


# The FKiSS set: (object, name, size, colour index, place, fix); glass.cel
# is a 32-bit cel of four alphas.
FKISS_CELS = [
    (0, "eye", 10, 10, (5, 5), 0), (1, "lamp", 10, 20, (25, 5), 0), (2, "glow", 10, 30, (40, 5), 0),
    (3, "toggle", 10, 40, (55, 5), 0), (4, "shade", 10, 50, (70, 5), 0),
    (5, "veil", 20, 60, (10, 30), 0), (6, "base", 30, 70, (5, 25), 0),
    (7, "key", 8, 80, (100, 10), 0), (8, "lock", 12, 90, (140, 10), 0),
    (9, "flag", 6, 100, (160, 40), 0), (10, "door", 10, 110, (5, 100), 0),
    (11, "fixed", 10, 120, (30, 100), 1), (12, "nail", 10, 130, (50, 100), 32767),
    (13, "glass", 8, 0, (70, 100), 0), (14, "mark", 6, 140, (170, 40), 0),
]
FKISS = b"""\
;@EventHandler
;@initialize()
;@ unmap("glow.cel") unmap("flag.cel") unmap("mark.cel")
;@ transparent("veil.cel", 50)
;@begin()
;@ timer(1, 5000)
;@alarm(1)
;@ unmap("eye.cel")
;@press(#1)
;@ map("glow.cel") notify("lamp on")
;@press(#3)
;@ altmap(#4) sound("bell.wav")
;@in(#7, #8)
;@ map("flag.cel")
;@collide("key.cel", "lock.cel")
;@ map("mark.cel")
;@press(#10)
;@ changeset(2)
;@set(2)
;@ unmap("base.cel")
;@release(#12)
;@ shell("echo hi")
;@ Map(#1)
"""


def write_fkiss_fixture(folder):
    g0 = [(0, 0, 0)] + [((53 * i) % 256, (97 * i) % 256, (31 * i + 60) % 256) for i in range(1, 256)]
    files = {"pal.kcf": kcf24([g0]), "bell.wav": wav()}
    lines = [b"(200,150)\r\n%pal.kcf\r\n"]
    for obj, name, size, colour, _, fix in FKISS_CELS:
        if name == "glass":
            px = [(255, 0, 0, 255), (0, 255, 0, 128), (9, 9, 9, 0), (255, 255, 255, 64)] * 16
            files[name + ".cel"] = (b"KiSS" + bytes([0x21, 32, 0, 0]) + struct.pack("<HHHH", 8, 8, 0, 0) +
                                    bytes(16) + b"".join(bytes([b, g, r, a]) for r, g, b, a in px))
        else:
            files[name + ".cel"] = cel_gs(size, size, 8, [colour] * size * size)
        trans = b" ;%t100" if name == "veil" else b""
        lines.append(b"#%d%s %s.cel%s\r\n" % (obj, b".%d" % fix if fix else b"", name.encode(), trans))
    places = b" ".join(b"%d,%d" % c[4] for c in FKISS_CELS)
    lines += [b"$0 " + places + b"\r\n"] * 3
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    cnf = os.path.join(folder, "play.cnf")
    with open(cnf, "wb") as out:
        out.write(b"".join(lines) + FKISS.replace(b"\n", b"\r\n"))
    return cnf


def make_page(cnf, expect_status=0, lang="ja_JP.UTF-8"):
    page = os.path.splitext(cnf)[0] + ".html"
    run = subprocess.run([PAGE_EXE, cnf, "-o", page], capture_output=True, text=True,
                         env=dict(os.environ, LANG=lang, LANGUAGE="", LC_ALL=""))
    if run.returncode != expect_status:
        raise AssertionError(f"pictrim-page {cnf} gave {run.returncode}: {run.stderr}")
    return page


class PageInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="pictrim-page-test-")
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def folder(self, name):
        path = os.path.join(self.work, name)
        os.makedirs(path)
        return path

    def assertField(self, expected, what):
        got = self.browser.canvas()
        self.assertEqual((len(got[0]), len(got)), (len(expected[0]), len(expected)), what)
        for y, (a, b) in enumerate(zip(got, expected)):
            if a != b:
                x = next(i for i in range(len(a)) if a[i] != b[i])
                self.fail(f"{what}: pixel {x},{y} is {a[x]}, the set has {b[x]}")

    def check_every_set(self, cnf, page):
        kiss = KissSet(cnf)
        url, requests = self.browser.open(page)
        self.assertEqual([r for r in requests if r != url], [], "the page requested something")
        shown = 0
        for n in range(10):
            self.browser.key(str(n))
            # A set in which no cel is shown is not offered: the key keeps the set shown.
            if any(n in c["sets"] for c in kiss.cels):
                shown = n
            self.assertField(kiss.draw(shown), f"{os.path.basename(cnf)} key {n}")
        return kiss

    def test_sample_sets_start_as_their_files_draw_them(self):
        samples = os.path.join(SHARED, "kiss-samples")
        if not os.path.isdir(samples):
            self.skipTest(f"{samples} is missing (test data kept beside the source, not in it)")
        archives = sorted(f for f in os.listdir(samples) if f.endswith(".lzh"))
        self.assertTrue(archives)
        for archive in archives:
            with self.subTest(archive=archive):
                folder = self.folder(archive[:-4])
                subprocess.run(["lha", "xq", os.path.join(samples, archive)], cwd=folder, check=True)
                cnf = next(os.path.join(folder, f) for f in sorted(os.listdir(folder))
                           if f.lower().endswith(".cnf"))
                # Drawn as the files draw them: the FKiSS lines left out.
                lines = re.split(rb"(?<=\n)", slurp(cnf))
                with open(cnf, "wb") as out:
                    out.write(b"".join(line for line in lines if not line.startswith(b";@")))
                self.check_every_set(cnf, make_page(cnf))

    def test_aurora_blinks_in_sets_1_to_9(self):
        samples = os.path.join(SHARED, "kiss-samples")
        if not os.path.exists(os.path.join(samples, "aurora.lzh")):
            self.skipTest("no aurora.lzh in " + samples)
        folder = self.folder("aurora-fkiss")
        subprocess.run(["lha", "xq", os.path.join(samples, "aurora.lzh")], cwd=folder, check=True)
        cnf = os.path.join(folder, "aurora.cnf")
        kiss, page = KissSet(cnf), make_page(cnf)
        # begin() sets alarm 1 for 3,000 ms: blink.cel (shut eyes) mapped,
        # then unmapped at 3,150 ms, mapped again at 9,650 ms.
        for n in range(1, 10):
            self.browser.open(page)
            self.browser.key(str(n))
            for at, hidden in ((3100, ()), (6000, ("blink.cel",)), (9700, ())):
                self.drive(at)
                self.assertField(kiss.draw(n, hidden=hidden), f"set {n} at {at} ms")

    def test_the_example_cut_with_its_configuration(self):
        folder = self.folder("example")
        for name in ("doll.bmp", "doll.cpn"):
            shutil.copy(os.path.join(EXAMPLE, name), folder)
        subprocess.run([CUT_EXE, "--page", os.path.join(folder, "doll.cpn")], check=True,
                       capture_output=True, env=dict(os.environ, XDG_CONFIG_HOME=self.work))
        cnf = os.path.join(folder, "doll.cnf")
        page = os.path.join(folder, "doll.html")
        self.assertTrue(os.path.exists(page), "pictrim-cut --page wrote no page")
        self.check_every_set(cnf, page)

    def test_the_example_dresses_the_hair_over_the_head(self):
        """The list's order is the dressing order: the hair, listed after the
        body, lies over the head once dragged there. With PICTRIM_PAGE_SHOT
        set, the dressed playfield at 2x is kept there (the README's picture)."""
        folder = self.folder("dressed")
        for name in ("doll.bmp", "doll.cpn"):
            shutil.copy(os.path.join(EXAMPLE, name), folder)
        subprocess.run([CUT_EXE, "--page", os.path.join(folder, "doll.cpn")], check=True,
                       capture_output=True, env=dict(os.environ, XDG_CONFIG_HOME=self.work))
        cnf = os.path.join(folder, "doll.cnf")
        kiss = KissSet(cnf)
        hair = next(c["obj"] for c in kiss.cels if c["name"] == "hair.cel")
        self.browser.open(os.path.join(folder, "doll.html"))
        # From the hair's top to the head's: 75 left, 3 up.
        self.browser.mouse_drag((115, 28), (40, 25))
        x, y = kiss.start[0][hair]
        self.assertField(kiss.draw(0, {hair: (x - 75, y - 3)}), "the hair dragged onto the head")
        yellow, skin = (250, 210, 60), (255, 224, 189)
        self.assertEqual(self.browser.canvas()[28][40], yellow, "the hair lies over the head")
        self.assertEqual(self.browser.canvas()[40][40], skin, "the face shows below the hair")
        shot = os.environ.get("PICTRIM_PAGE_SHOT")
        if shot:
            self.browser.driver.find_element("css selector", "[data-zoom='2']").click()
            self.browser.driver.find_element("id", "playfield").screenshot(shot)

    def test_fixture_draws_drags_and_switches(self):
        cnf = write_fixture(self.folder("fixture"))
        # An FKiSS of only ";@EventHandler()" is no note.
        page = make_page(cnf)
        kiss = self.check_every_set(cnf, page)
        self.assertFalse(self.browser.driver.find_element("id", "note").is_displayed())
        self.browser.key("0")
        self.assertField(kiss.draw(0), "back to set 0")

        # The mouse drags object 1 (big.cel at 30,40 with offsets 3,2) by its
        # pixel; the press inside hole.cel's hole reaches the object below.
        self.browser.mouse_drag((40, 50), (55, 45))
        moved = {1: (45, 35)}
        self.assertField(kiss.draw(0, moved), "mouse drag")
        self.browser.mouse_drag((10 + 10, 10 + 10), (10 + 10 + 30, 10 + 10))
        self.assertField(kiss.draw(0, moved), "a press in a hole moves nothing there")

        # A touch drags object 0 by its frame; it stops at the playfield's edge.
        self.browser.touch_drag((12, 12), (1, 115))
        moved[0] = (0, 120 - 20)
        self.assertField(kiss.draw(0, moved), "touch drag kept in the playfield")

        # The fixed object (fix 2) stays for one press; the press that
        # counts it down to 0 moves it, as gnomekiss does.
        self.browser.mouse_drag((105, 95), (125, 100))
        self.assertField(kiss.draw(0, moved), "fixed object, press 1")
        self.browser.mouse_drag((105, 95), (125, 100))
        moved[4] = (120, 95)
        self.assertField(kiss.draw(0, moved), "fix counted down to 0 by press 2")

        # Set 1 keeps its own places; set 0 kept what was dragged.
        self.browser.key("1")
        self.assertField(kiss.draw(1), "set 1 after drags in set 0")
        self.browser.key("0")
        self.assertField(kiss.draw(0, moved), "set 0 as it was left")
        self.browser.driver.find_element("id", "reset").click()
        self.assertField(kiss.draw(0), "reset")

    def drive(self, ms):
        self.browser.driver.execute_script(
            "const ms = arguments[0];"
            "return PictrimPage.running.then(function (p) { return p.drive(ms); })", ms)

    def click(self, point):
        self.browser.mouse_drag(point, point, steps=1)

    def test_fkiss_events_and_actions(self):
        cnf = write_fkiss_fixture(self.folder("fkiss"))
        page = os.path.splitext(cnf)[0] + ".html"
        run = subprocess.run([PAGE_EXE, cnf, "-o", page], capture_output=True, text=True,
                             env=dict(os.environ, LANG="en_US.UTF-8", LANGUAGE="", LC_ALL=""))
        # What does not run is named with its line; the rest of the set plays.
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr.splitlines(), [
            f"pictrim-page: {cnf}:42: shell(\"echo hi\"): shell() is never run",
            f"pictrim-page: {cnf}:43: Map(#1): not an FKiSS command (commands are written in lower case)"])
        kiss = KissSet(cnf)
        url, requests = self.browser.open(page)
        self.assertEqual([r for r in requests if r != url], [], "the page requested something")
        note = self.browser.driver.find_element("id", "note")
        self.assertTrue(note.is_displayed())
        self.assertEqual([li.text for li in note.find_elements("tag name", "li")], [
            "line 42: shell(\"echo hi\"): shell() is never run",
            "line 43: Map(#1): not an FKiSS command (commands are written in lower case)"])

        # Opened: initialize() unmapped three cels and made the veil more
        # translucent (;%t100, then 50 more); the 32-bit glass drawn with its
        # alphas. The alarm unmaps the eye once 5,000 ms have passed.
        hidden = {"glow.cel", "flag.cel", "mark.cel"}
        alpha = {"veil.cel": 105}
        self.drive(4999)
        self.assertField(kiss.draw(0, hidden=hidden, alpha=alpha), "at 4999 ms")
        self.drive(5001)
        hidden.add("eye.cel")
        self.assertField(kiss.draw(0, hidden=hidden, alpha=alpha), "at 5001 ms: the alarm fired")

        # A press maps a cel and shows a notify() text; altmap toggles.
        self.click((27, 7))
        hidden.discard("glow.cel")
        self.assertField(kiss.draw(0, hidden=hidden, alpha=alpha), "press(#1) maps glow.cel")
        self.assertEqual(self.browser.driver.find_element("id", "notify").text, "lamp on")
        self.click((57, 7))
        self.assertField(kiss.draw(0, hidden=hidden | {"shade.cel"}, alpha=alpha), "altmap once")
        self.click((57, 7))
        self.assertField(kiss.draw(0, hidden=hidden, alpha=alpha), "altmap again")

        # A drop of the key over the lock: in() maps the flag, collide() the mark.
        moved = {7: (142, 12)}
        self.browser.mouse_drag((103, 13), (145, 15))
        hidden -= {"flag.cel", "mark.cel"}
        self.assertField(kiss.draw(0, moved, hidden=hidden, alpha=alpha), "in() and collide()")

        # Fix 1 moves on the first drag; 32,767 never moves.
        self.browser.mouse_drag((32, 102), (42, 112))
        moved[11] = (40, 110)
        for _ in range(3):
            self.browser.mouse_drag((52, 102), (62, 112))
        self.assertField(kiss.draw(0, moved, hidden=hidden, alpha=alpha), "fix values")

        # changeset(2) shows set 2 and runs its set(), whose unmap holds in
        # every set.
        self.click((7, 102))
        hidden.add("base.cel")
        self.assertField(kiss.draw(2, hidden=hidden, alpha=alpha), "changeset(2) and set(2)")
        self.browser.key("0")
        self.assertField(kiss.draw(0, moved, hidden=hidden, alpha=alpha), "back in set 0")
        errors = [e for e in self.browser.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(errors, [])

    def test_a_looping_set_still_answers_a_press(self):
        folder = self.folder("loop")
        cnf = write_fkiss_fixture(folder)
        # Alarm 1 sets itself again every 10 ms and runs 10,001 actions.
        nops = b"".join(b";@" + b" nop()" * 100 + b"\r\n" for _ in range(101))
        with open(cnf, "ab") as out:
            out.write(b";@begin() timer(1, 10)\r\n;@alarm(1) timer(1, 10)\r\n" + nops)
        page = make_page(cnf, lang="en_US.UTF-8")
        self.browser.open(page)
        # Each press is timed in the page from the event's own time stamp to
        # the end of the page's handling of it (this listener runs after the
        # page's).
        self.browser.driver.execute_script(
            "window.answered=[];document.getElementById('playfield').addEventListener("
            "'pointerdown',function(e){answered.push(performance.now()-e.timeStamp)});"
            "return new Promise(function(r){setTimeout(r,500)})")
        for press in range(5):
            self.click((27, 7) if press % 2 == 0 else (57, 7))
        answered = self.browser.driver.execute_script("return answered")
        self.assertEqual(len(answered), 5)
        self.assertLess(max(answered), 100, answered)
        self.assertGreater(self.browser.driver.execute_script(
            "return PictrimPage.running.then(function (p) { return p.engine.now; })"),
                           400, "the set's alarms ran meanwhile")
        notes = [li.text for li in self.browser.driver.find_elements("css selector", "#note li")]
        self.assertIn("one event's actions passed 10,000 and were stopped", " ".join(notes))

    def test_zoom_scales_the_canvas_not_its_pixels(self):
        cnf = write_fixture(self.folder("zoom"))
        kiss = KissSet(cnf)
        self.browser.open(make_page(cnf))
        self.browser.driver.find_element("css selector", "[data-zoom='2']").click()
        size = self.browser.driver.execute_script(
            "const c=document.getElementById('playfield');const r=c.getBoundingClientRect();"
            "return [c.width,c.height,r.width,r.height]")
        self.assertEqual(size, [160, 120, 320, 240])
        # A drag at 2x moves by canvas pixels.
        self.browser.mouse_drag((80, 100), (110, 90))
        self.assertField(kiss.draw(0, {1: (45, 35)}), "drag at 2x")

    def test_missing_cel_is_left_out_and_named(self):
        folder = self.folder("missing")
        cnf = write_fixture(folder)
        os.remove(os.path.join(folder, "four.cel"))
        page = os.path.splitext(cnf)[0] + ".html"
        run = subprocess.run([PAGE_EXE, cnf], capture_output=True, text=True,
                             env=dict(os.environ, LANG="en_US.UTF-8"))
        self.assertEqual(run.returncode, 1)
        self.assertIn("four.cel", run.stderr)
        self.browser.open(page)
        with open(os.path.join(folder, "four.cel"), "wb") as out:
            out.write(cel_gs(11, 9, 4, [0] * 99, 1, 1))  # the oracle: a cel of nothing
        self.assertField(KissSet(cnf).draw(0), "the page without the missing cel")


class Firefox:
    """Debian's firefox-esr, headless, driven through its own Marionette
    protocol on a loopback port (no geckodriver in Debian): a session,
    navigation and scripts. Every request it would make of the network
    goes to a closed loopback port instead."""

    PREFS = {"marionette.port": 0, "network.proxy.type": 1, "network.proxy.http": "127.0.0.1",
             "network.proxy.http_port": 9, "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": 9,
             "network.proxy.socks_remote_dns": True, "network.proxy.allow_hijacking_localhost": True,
             "network.trr.mode": 5, "network.dns.disablePrefetch": True,
             "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
             "app.normandy.enabled": False, "messaging-system.rsexperimentloader.enabled": False,
             "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.enabled": False,
             "browser.safebrowsing.update.enabled": False, "extensions.update.enabled": False,
             "app.update.auto": False, "intl.accept_languages": "en-US"}

    def __init__(self, executable, language="en-US"):
        self.profile = tempfile.mkdtemp(prefix="pictrim-firefox-")
        prefs = dict(self.PREFS, **{"intl.accept_languages": language})
        with open(os.path.join(self.profile, "user.js"), "w") as out:
            for name, value in prefs.items():
                out.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen([executable, "--headless", "--marionette", "--no-remote",
                                         "--profile", self.profile],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.sock, self.pending, self.serial = None, b"", 0
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        for _ in range(300):
            try:
                with open(port_file) as f:
                    self.sock = socket.create_connection(("127.0.0.1", int(f.read())), timeout=30)
                break
            except (OSError, ValueError):
                time.sleep(0.1)
        if self.sock is None:
            self.close()
            raise AssertionError("firefox-esr did not open its Marionette port")
        self.receive()  # the server's greeting
        self.command("WebDriver:NewSession", {"capabilities": {}})

    def receive(self):
        while b":" not in self.pending:
            self.pending += self.sock.recv(65536)
        size, rest = self.pending.split(b":", 1)
        while len(rest) < int(size):
            rest += self.sock.recv(65536)
        self.pending = rest[int(size):]
        return json.loads(rest[:int(size)])

    def command(self, name, params):
        self.serial += 1
        data = json.dumps([0, self.serial, name, params]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        reply = self.receive()
        if reply[2]:
            raise AssertionError(f"firefox-esr: {name}: {reply[2]}")
        return reply[3]

    def script(self, text):
        return self.command("WebDriver:ExecuteScript", {"script": text, "args": []})["value"]

    def open(self, page):
        self.command("WebDriver:Navigate", {"url": "file://" + page})
        for _ in range(200):
            if self.script("return performance.getEntriesByName('playfield-drawn').length"):
                return
            time.sleep(0.05)
        raise AssertionError(f"firefox-esr did not draw {page}")

    def close(self):
        if self.sock is not None:
            try:
                self.command("WebDriver:DeleteSession", {})
            except (OSError, AssertionError):
                pass
            self.sock.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class PageInFirefox(unittest.TestCase):
    """The same page in Debian's firefox-esr, from file://, offline: it draws
    the set as its files do, fetches nothing, and speaks the reader's language."""

    def test_the_page_in_firefox(self):
        executable = shutil.which("firefox-esr") or shutil.which("firefox")
        if not executable:
            self.skipTest("firefox-esr is not installed")
        work = tempfile.mkdtemp(prefix="pictrim-page-firefox-")
        try:
            cnf = write_fixture(os.path.join(work, "fixture"))
            page = make_page(cnf)
            for language, lang in [("ja", "ja"), ("en-US", "en")]:
                firefox = Firefox(executable, language)
                try:
                    firefox.open(page)
                    self.assertEqual(firefox.script("return performance.getEntriesByType('resource').length"), 0)
                    self.assertEqual(firefox.script("return document.documentElement.lang"), lang)
                    got, want = canvas_rows(firefox.script(CANVAS_SCRIPT)), KissSet(cnf).draw(0)
                    self.assertTrue(got == want, f"firefox-esr ({language}) draws the fixture otherwise")
                finally:
                    firefox.close()
        finally:
            shutil.rmtree(work, ignore_errors=True)


class PageForEveryone(unittest.TestCase):
    """The page on a phone, by keyboard and for a screen reader, in the
    reader's language, with the pose kept and saved, and made from an archive."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="pictrim-page-reach-")
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def folder(self, name):
        path = os.path.join(self.work, name)
        os.makedirs(path)
        return path

    assertField = PageInBrowser.assertField

    def status(self):
        return self.browser.script("return document.getElementById('status').textContent")

    def sample(self, name):
        """A real set unpacked, and its page made straight from its archive."""
        archive = os.path.join(SHARED, "kiss-samples", name + ".lzh")
        if not os.path.exists(archive):
            self.skipTest(f"{archive} is missing")
        folder = self.folder(name)
        subprocess.run(["lha", "xq", archive], cwd=folder, check=True)
        cnf = next(os.path.join(folder, f) for f in sorted(os.listdir(folder))
                   if f.lower().endswith(".cnf"))
        page = os.path.join(self.work, name + ".html")
        subprocess.run([PAGE_EXE, "-o", page, archive], check=True, capture_output=True)
        return cnf, page

    def test_a_sets_archive_draws_as_its_folder(self):
        cnf, page = self.sample("boredom")
        PageInBrowser.check_every_set(self, cnf, page)

    def test_a_phone_opens_at_fit_and_drags_by_touch(self):
        cnf, page = self.sample("violetah")
        kiss = KissSet(cnf)
        phone = Browser(phone=True)
        self.browser, desk = phone, self.browser
        try:
            phone.open(page)
            view = phone.script(
                "const r=document.getElementById('playfield').getBoundingClientRect();"
                "return [visualViewport.scale,innerWidth,innerHeight,r.left,r.top,r.right,r.bottom]")
            scale, width, height, left, top, right, bottom = view
            self.assertEqual((scale, width, height), (1, 390, 844))
            self.assertTrue(0 <= left and right <= 390 and 0 <= top and bottom <= 844, view)
            self.assertAlmostEqual(right - left, 390, delta=1, msg="at Fit")
            small = phone.script(
                "return [...document.querySelectorAll('button')].map(function(b){"
                "const r=b.getBoundingClientRect();return [b.textContent,r.width,r.height]})"
                ".filter(function(b){return b[1]<44||b[2]<44})")
            self.assertEqual(small, [], "controls under 44 x 44")
            self.assertField(kiss.draw(0), "violetah at Fit")

            # A piece of clothing: the small object with the most pixels on top.
            owned = kiss.topmost(0)
            pieces = [o for o in owned if kiss.extent[o][0] * kiss.extent[o][1] < kiss.width * kiss.height // 8
                      and all(c["fix"] == 0 for c in kiss.cels if c["obj"] == o)]
            piece = max(pieces, key=lambda o: len(owned[o]))
            x, y = owned[piece][len(owned[piece]) // 2]
            self.assertNotEqual(kiss.dragged(0, piece, 40, 30), kiss.start[0][piece])
            s = (right - left) / kiss.width
            css = lambda px, py: (left + (px + 0.5) * s, top + (py + 0.5) * s)
            steps = [css(x + 40 * k / 4, y + 30 * k / 4) for k in range(5)]
            for k, (cx, cy) in enumerate(steps):
                phone.cdp("Input.dispatchTouchEvent", {"type": "touchStart" if k == 0 else "touchMove",
                                                       "touchPoints": [{"x": cx, "y": cy}]})
            phone.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            self.assertField(kiss.draw(0, {piece: kiss.dragged(0, piece, 40, 30)}), "touch drag")
            self.assertEqual(phone.script("return [scrollX,scrollY,visualViewport.scale]"), [0, 0, 1],
                             "the drag scrolled or zoomed the page")
        finally:
            self.browser = desk
            phone.close()

    def test_keyboard_only_and_what_a_screen_reader_is_told(self):
        cnf = write_fixture(self.folder("keys"))
        kiss = KissSet(cnf)
        self.browser.open(make_page(cnf))
        for _ in range(30):
            if self.browser.script("return document.activeElement.id") == "playfield":
                break
            self.browser.press("Tab")
        self.assertEqual(self.status(), "hole.cel (#0) chosen, at 10, 10")
        self.browser.press("Tab", times=3)  # objects 1, 2 and 3: old.cel at 120,5
        self.assertEqual(self.status(), "old.cel (#3) chosen, at 120, 5")
        self.assertFalse(self.browser.script("return document.getElementById('chosen').hidden"))
        self.browser.press("ArrowLeft", shift=True, times=11)
        self.browser.press("ArrowDown", times=5)
        self.assertEqual(self.status(), "old.cel (#3) put at 10, 10")
        moved = {3: (10, 10)}
        self.assertField(kiss.draw(0, moved), "moved onto the doll by keys")
        # The fixed object: Enter counts its fix down, then the arrows move it.
        self.browser.press("Tab")
        self.browser.press("Enter")
        self.assertEqual(self.status(), "fixed.cel (#4) is fixed: 1 more presses")
        self.browser.press(" ")
        self.browser.press("ArrowRight")
        moved[4] = (101, 90)
        self.assertField(kiss.draw(0, moved), "the fixed object after two presses")
        # Past the last object the focus leaves the canvas.
        self.browser.press("Tab", times=2)
        self.assertNotEqual(self.browser.script("return document.activeElement.id"), "playfield")
        self.assertTrue(self.browser.script("return document.getElementById('chosen').hidden"))

        tree = self.browser.ax_tree()
        self.assertIn(("application", "fixture.cnf"), [(r, n) for r, n, _ in tree])
        pressed = [n for r, n, p in tree if r == "button" and p.get("pressed") == "true"]
        self.assertEqual(pressed, ["Set 0"])
        self.browser.key("1")
        pressed = [n for r, n, p in self.browser.ax_tree() if r == "button" and p.get("pressed") == "true"]
        self.assertEqual(pressed, ["Set 1"])

    def test_the_readers_language_not_the_makers(self):
        cnf = write_fixture(self.folder("language"))
        page = os.path.splitext(cnf)[0] + ".html"
        subprocess.run([PAGE_EXE, "-o", page, cnf], check=True, capture_output=True,
                       env=dict(os.environ, LANG="C.UTF-8", LANGUAGE="", LC_ALL=""))
        agent = self.browser.script("return navigator.userAgent")
        words = ("return [document.documentElement.lang,document.getElementById('reset').textContent,"
                 "document.getElementById('save').textContent,document.getElementById('note').textContent]")
        try:
            for language, expected in [("en-US,en", ["en", "Reset", "Save", "FKiSS not run"]),
                                       ("ja,en", ["ja", "元に戻す", "保存", "このページで動かない FKiSS"]),
                                       ("de-DE", ["en", "Reset", "Save", "FKiSS not run"])]:
                self.browser.cdp("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": language})
                self.browser.open(page)
                got = self.browser.script(words)
                self.assertEqual(got[:3], expected[:3], language)
                self.assertTrue(got[3].startswith(expected[3]), got[3])
        finally:
            self.browser.cdp("Emulation.setUserAgentOverride", {"userAgent": agent, "acceptLanguage": "en-US"})

    def test_the_pose_is_kept_saved_and_reset(self):
        folder = self.folder("pose")
        cnf = write_fixture(folder)
        kiss = KissSet(cnf)
        page = make_page(cnf)
        self.browser.open(page)
        self.browser.mouse_drag((40, 50), (55, 45))  # object 1 from 30,40 to 45,35
        moved = {1: (45, 35)}
        self.assertField(kiss.draw(0, moved), "dragged")
        self.assertEqual(self.status(), "big.CEL (#1) put at 45, 35")

        self.browser.driver.find_element("id", "save").click()
        saved = os.path.join(self.browser.downloads, "fixture.cnf")
        for _ in range(100):
            if os.path.exists(saved):
                break
            time.sleep(0.05)
        with open(saved, "rb") as f:
            written = f.read()
        original = slurp(cnf)
        self.assertEqual(written, original.replace(b"$0 10,10 30,40 *", b"$0 10,10 45,35 *"))
        # The saved configuration draws the doll as dressed.
        with open(os.path.join(folder, "saved.cnf"), "wb") as out:
            out.write(written)
        self.assertField(KissSet(os.path.join(folder, "saved.cnf")).draw(0), "the saved configuration")

        self.browser.open(page, kept=True)
        self.assertField(kiss.draw(0, moved), "the pose after a reload")
        self.assertEqual(self.status(), "The pose kept in this browser is shown")
        # Another set of the same name: its page starts as configured.
        other = self.folder("other")
        write_fixture(other)
        with open(os.path.join(other, "seven.cel"), "wb") as out:
            out.write(cel_gs(3, 3, 8, [51] * 9))
        self.browser.open(make_page(os.path.join(other, "fixture.cnf")), kept=True)
        self.assertField(KissSet(os.path.join(other, "fixture.cnf")).draw(0), "another set's page")

        self.browser.open(page, kept=True)
        self.browser.driver.find_element("id", "reset").click()
        self.assertField(kiss.draw(0), "reset")
        self.browser.open(page, kept=True)
        self.assertField(kiss.draw(0), "reset, then a reload")


if __name__ == "__main__":
    unittest.main(verbosity=2)
