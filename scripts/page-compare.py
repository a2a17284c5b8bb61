#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Compares a page's canvas (read in headless Chromium, its set's clock driven
to AT_MS) with a screen dump of a KiSS viewer: finds where the playfield
stands on the screen, then counts the pixels that differ, but for those under
the viewer's other windows (SCREEN.xwd.windows, when there), and prints the
boxes they fall in. Writes PREFIX-viewer.png, PREFIX-page.png and
PREFIX-diff.png (differences in white, the viewer's windows in grey).

usage: scripts/page-compare.py SCREEN.xwd PAGE.html PREFIX [SET_NUMBER [AT_MS]]
"""
import base64
import importlib.util
import os
import shutil
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("xwd", os.path.join(here, "xwd-png.py"))
xwd = importlib.util.module_from_spec(spec)
spec.loader.exec_module(xwd)


def canvas(page, number, at):
    profile = tempfile.mkdtemp()
    options = webdriver.ChromeOptions()
    for arg in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    try:
        driver.get("file://" + os.path.abspath(page))
        # The page draws once its data is unpacked (a promise): wait for it.
        driver.execute_async_script(
            "const done=arguments[0];(function wait(){"
            "if(performance.getEntriesByName('playfield-drawn').length)done();"
            "else setTimeout(wait,10)})()")
        for kind in ("keyDown", "keyUp"):
            driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": number,
                                                              "text": number})
        if at is not None:
            driver.execute_script("const ms = arguments[0];"
                                  "return PictrimPage.running.then(function (p) { return p.drive(ms); })",
                                  at)
        w, h, data = driver.execute_script(
            "const c=document.getElementById('playfield');"
            "const d=c.getContext('2d').getImageData(0,0,c.width,c.height).data;let s='';"
            "for(let i=0;i<d.length;i+=32768)s+=String.fromCharCode.apply(null,d.subarray(i,i+32768));"
            "return [c.width,c.height,btoa(s)]")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    raw = base64.b64decode(data)
    return [[tuple(raw[(y * w + x) * 4:(y * w + x) * 4 + 3]) for x in range(w)] for y in range(h)]


def locate(screen, page):
    """The screen's offset where the most sampled pixels equal the page's."""
    h, w = len(page), len(page[0])
    samples = [(x, y) for y in range(0, h, max(1, h // 24)) for x in range(0, w, max(1, w // 24))]
    best = (-1, 0, 0)
    for oy in range(0, min(200, len(screen) - h + 1)):
        for ox in range(0, min(200, len(screen[0]) - w + 1)):
            score = sum(screen[oy + y][ox + x] == page[y][x] for x, y in samples)
            if score > best[0]:
                best = (score, ox, oy)
    return best[1], best[2]


def boxes(diff):
    """Boxes (left, top, right, bottom) of 8x8 blocks that differ, merged by row runs."""
    h, w = len(diff), len(diff[0])
    found = []
    for by in range(0, h, 8):
        for bx in range(0, w, 8):
            if any(diff[y][x] for y in range(by, min(by + 8, h)) for x in range(bx, min(bx + 8, w))):
                found.append([bx, by, min(bx + 8, w) - 1, min(by + 8, h) - 1])
    merged = []
    for b in found:
        for m in merged:
            if b[0] <= m[2] + 1 and b[2] >= m[0] - 1 and b[1] <= m[3] + 1 and b[3] >= m[1] - 1:
                m[:] = [min(m[0], b[0]), min(m[1], b[1]), max(m[2], b[2]), max(m[3], b[3])]
                break
        else:
            merged.append(b)
    return merged


def windows(screen_file):
    """The viewer's other windows on the screen: (x, y, width, height)s."""
    try:
        with open(screen_file + ".windows") as f:
            return [tuple(int(v) for v in line.split()) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def main():
    if len(sys.argv) not in (4, 5, 6):
        sys.exit(__doc__.strip().splitlines()[-1])
    number = sys.argv[4] if len(sys.argv) >= 5 else "0"
    at = int(sys.argv[5]) if len(sys.argv) == 6 else None
    screen = xwd.read_xwd(sys.argv[1])
    page = canvas(sys.argv[2], number, at)
    covered = windows(sys.argv[1])
    ox, oy = locate(screen, page)
    h, w = len(page), len(page[0])
    viewer = [row[ox:ox + w] for row in screen[oy:oy + h]]
    hidden = [[any(wx <= ox + x < wx + ww and wy <= oy + y < wy + wh for wx, wy, ww, wh in covered)
               for x in range(w)] for y in range(h)]
    diff = [[viewer[y][x] != page[y][x] and not hidden[y][x] for x in range(w)] for y in range(h)]
    count = sum(map(sum, diff))
    under = sum(map(sum, hidden))
    prefix = sys.argv[3] + ("" if number == "0" else "-" + number)
    xwd.write_png(prefix + "-viewer.png", viewer)
    xwd.write_png(prefix + "-page.png", page)
    xwd.write_png(prefix + "-diff.png",
                  [[(255, 255, 255) if d else (96, 96, 96) if u else (0, 0, 0)
                    for d, u in zip(row, hidden_row)] for row, hidden_row in zip(diff, hidden)])
    when = f" at {at} ms" if at is not None else ""
    print(f"page-compare: playfield {w}x{h} at {ox},{oy} on the viewer's screen{when}; "
          f"{count} of {w * h - under} pixels differ ({under} under the viewer's other windows)")
    for b in boxes(diff)[:20]:
        x, y = next((x, y) for y in range(b[1], b[3] + 1) for x in range(b[0], b[2] + 1) if diff[y][x])
        print(f"  {b[0]},{b[1]}-{b[2]},{b[3]}: e.g. {x},{y} viewer {viewer[y][x]} page {page[y][x]}")


if __name__ == "__main__":
    main()
