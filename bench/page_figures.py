#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""pictrim-page's figures on the example and the real KiSS sets: the page's
size against the set's files and its archive (the set's data in the page is
the page less the page of a one-cel set, the page's fixed part), pictrim-page's
CPU time (user + system, median of RUNS whole runs), and the page's first
paint in headless Chromium (the time from navigation start to the script's
"playfield-drawn" mark, and Chromium's first-contentful-paint, medians of
LOADS fresh loads), and on violetah the cost of a drag inside the page: the
median of 200 pointer moves, each timed from its dispatch to the end of its
handler (the playfield drawn and put into the canvas).

usage: bench/page_figures.py BUILD_DIR SHARED_DIR [RUNS] [LOADS]
"""
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def set_files(cnf):
    """The configuration and every distinct file it names that is there."""
    folder = os.path.dirname(cnf)
    entries = {e.lower(): e for e in os.listdir(folder)}
    names = {os.path.basename(cnf)}
    with open(cnf, "rb") as f:
        for line in re.split(rb"\r\n|\r|\n", f.read()):
            line = line.split(b";")[0]
            m = re.match(rb"%\s*(\S+)", line) or re.match(rb"#\d+(?:\.\d+)?\s+(\S+)", line)
            if m and m[1].decode("cp932").lower() in entries:
                names.add(entries[m[1].decode("cp932").lower()])
    return sum(os.path.getsize(os.path.join(folder, n)) for n in names)


def cpu_ms(command, runs):
    times = []
    for _ in range(runs):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
    return statistics.median(times)


def browser():
    profile = tempfile.mkdtemp(prefix="pictrim-bench-chromium-")
    options = webdriver.ChromeOptions()
    for arg in ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options), profile


def first_paint(driver, page, loads):
    drawn, fcp = [], []
    for _ in range(loads):
        driver.get("about:blank")
        driver.get("file://" + page)
        # Chromium records the first paint once a frame is out: wait for it.
        d, f = driver.execute_async_script(
            "const done=arguments[0];"
            "const m=performance.getEntriesByName('playfield-drawn')[0];"
            "new PerformanceObserver(function(list,o){"
            "const p=list.getEntriesByName('first-contentful-paint')[0];"
            "if(p){o.disconnect();done([m?m.startTime:-1,p.startTime])}})"
            ".observe({type:'paint',buffered:true})")
        drawn.append(d)
        fcp.append(f)
    return statistics.median(drawn), statistics.median(fcp)


# A drag on violetah: set 1, the mouse pressed on object 96 (a dress, fix 0)
# by a real input event, then 200 moves dispatched and timed in the page.
DRAG = {"violetah": ("1", 416, 184)}
DRAG_SCRIPT = """const c=document.getElementById('playfield'),r=c.getBoundingClientRect();
const x0=arguments[0],y0=arguments[1],s=r.width/c.width,times=[];
for(let i=1;i<=200;i++){const dx=(i*7)%120-60,dy=(i*5)%80-40;
const e=new PointerEvent('pointermove',{bubbles:true,clientX:r.left+(x0+dx+0.5)*s,clientY:r.top+(y0+dy+0.5)*s,
pointerId:1,pointerType:'mouse',buttons:1});
const t=performance.now();c.dispatchEvent(e);times.push(performance.now()-t)}
times.sort(function(a,b){return a-b});return [times[100],times[190]]"""


def drag(driver, page, number, x, y):
    driver.get("about:blank")
    driver.get("file://" + page)
    driver.execute_script("localStorage.clear()")  # no pose kept from before
    driver.get("file://" + page)
    driver.execute_script("return PictrimPage.running.then(function () { return 0; })")
    for kind in ("keyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": number, "text": number})
    shown = "return PictrimPage.running.then(function (p) { return p.doll.set; })"
    for _ in range(100):
        if str(driver.execute_script(shown)) == number:
            break
    # The canvas at the page's own zoom: a playfield larger than the window
    # starts fitted.
    ox, oy, scale = driver.execute_script(
        "const c=document.getElementById('playfield'),r=c.getBoundingClientRect();"
        "return [r.left,r.top,r.width/c.width]")
    px, py = ox + (x + 0.5) * scale, oy + (y + 0.5) * scale
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mousePressed", "x": px, "y": py,
                                                        "button": "left", "buttons": 1,
                                                        "clickCount": 1})
    where = ("return PictrimPage.running.then(function (p) {"
             "return p.doll.at[p.doll.set][96].join(); })")
    before = driver.execute_script(where)
    median, p95 = driver.execute_script(DRAG_SCRIPT, x, y)
    if driver.execute_script(where) == before:
        sys.exit("page_figures: the drag on violetah moved nothing")
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": px, "y": py,
                                                        "button": "left", "buttons": 0,
                                                        "clickCount": 1})
    return median, p95


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    build, shared = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 31
    loads = int(sys.argv[4]) if len(sys.argv) > 4 else 9
    page_exe = os.path.join(build, "pictrim-page")
    work = tempfile.mkdtemp(prefix="pictrim-bench-page-")
    sets = []
    example = os.path.join(work, "example")
    os.makedirs(example)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name in ("doll.bmp", "doll.cpn"):
        shutil.copy(os.path.join(root, "examples", "doll", name), example)
    subprocess.run([os.path.join(build, "pictrim-cut"), "--cnf", os.path.join(example, "doll.cpn")],
                   check=True, capture_output=True, env=dict(os.environ, XDG_CONFIG_HOME=work))
    sets.append(("example", os.path.join(example, "doll.cnf")))
    samples = os.path.join(shared, "kiss-samples")
    archives = {}
    for archive in sorted(f for f in os.listdir(samples) if f.endswith(".lzh")):
        folder = os.path.join(work, archive[:-4])
        os.makedirs(folder)
        subprocess.run(["lha", "xq", os.path.join(samples, archive)], cwd=folder, check=True)
        cnf = next(f for f in sorted(os.listdir(folder)) if f.lower().endswith(".cnf"))
        sets.append((archive, os.path.join(folder, cnf)))
        archives[archive] = os.path.getsize(os.path.join(samples, archive))
    # The fixed part: the page of a set of one palette of two colours and one 1 x 1 cel.
    one = os.path.join(work, "one")
    os.makedirs(one)
    with open(os.path.join(one, "p.kcf"), "wb") as f:
        f.write(b"KiSS\x10\x18\0\0\x02\0\x01\0" + bytes(20) + bytes(range(1, 7)))
    with open(os.path.join(one, "c.cel"), "wb") as f:
        f.write(b"KiSS\x20\x08\0\0\x01\0\x01\0" + bytes(20) + b"\x01")
    with open(os.path.join(one, "one.cnf"), "wb") as f:
        f.write(b"%p.kcf\n#0 c.cel\n")
    subprocess.run([page_exe, os.path.join(one, "one.cnf")], check=True, capture_output=True)
    fixed = os.path.getsize(os.path.join(one, "one.html"))
    print(f"The fixed part (the page of a one-cel set): {fixed} B\n")
    driver, profile = browser()
    print("| set | set's files | .lzh | page | set's data in the page | data / .lzh | page / files |"
          " pictrim-page CPU | drawn | first contentful paint | drag move (median, 95th) |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    try:
        for name, cnf in sets:
            page = os.path.splitext(cnf)[0] + ".html"
            cpu = cpu_ms([page_exe, "-o", page, cnf], runs)
            files, size = set_files(cnf), os.path.getsize(page)
            drawn, fcp = first_paint(driver, page, loads)
            lzh = archives.get(name)
            key = name[:-4] if name.endswith(".lzh") else name
            moves = ""
            if key in DRAG:
                median, p95 = drag(driver, page, *DRAG[key])
                moves = f"{median:.2f} ms, {p95:.2f} ms"
            print(f"| {name} | {files} B | {f'{lzh} B' if lzh else '-'} | {size} B | {size - fixed} B | "
                  f"{f'{(size - fixed) / lzh:.2f}' if lzh else '-'} | {size / files:.2f} | {cpu:.1f} ms | "
                  f"{drawn:.0f} ms | {fcp:.0f} ms | {moves} |")
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
