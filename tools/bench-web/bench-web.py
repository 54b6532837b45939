#!/usr/bin/python3
"""The browser build's three figures, against their limits, on this machine.

    tools/bench-web/bench-web.py [SITE] [--seconds N]

SITE is the page's folder (default build-web). Headless Chromium, without a GPU, loads it from
127.0.0.1:
- idle: the CPU of Chromium's whole process tree (utime + stime from /proc, children that ended
  included) over N seconds (default 60) with the page on its title screen, then over N seconds on a
  bare page of the bench's own that repaints one 27-pixel square every 30 ms; limit 1.5 times;
- start: from the navigation's start to the page's first frame (varnocle.firstFrameAt, which counts
  from there), each of three loads in a browser of its own with a fresh profile; the median is held
  to the limit of 1.5 s;
- size: each file of SITE gzipped with gzip -9, in total; limit 3 MB.
Every figure includes the machine's other load: run it a few times and read the spread.
Exit code 1 when a figure is over its limit.
"""

import argparse
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from webpage import Page, Site  # noqa: E402

IDLE_LIMIT = 1.5
START_LIMIT = 1.5
START_LOADS = 3
SIZE_LIMIT = 3_000_000
SETTLE_SECONDS = 3
TICKS = os.sysconf("SC_CLK_TCK")


def process_tree(root):
    """`root` and every process below it, from /proc's parent links."""
    children = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open("/proc/%s/stat" % name) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(name))
    tree, todo = [], [root]
    while todo:
        pid = todo.pop()
        tree.append(pid)
        todo.extend(children.get(pid, []))
    return tree


def tree_cpu_seconds(root):
    """utime + stime of the tree's processes, with cutime + cstime for the children they have reaped."""
    total = 0
    for pid in process_tree(root):
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        # After the name: state is field 3 of stat(5), so utime (14) .. cstime (17) are 11 .. 14 here.
        total += sum(int(v) for v in fields[11:15])
    return total / TICKS


def browser_root(page):
    """Chromium's first process: the child of the chromedriver this Page started."""
    driver_pid = page.driver.service.process.pid
    tree = process_tree(driver_pid)
    return next(pid for pid in tree[1:] if _parent(pid) == driver_pid)


def _parent(pid):
    with open("/proc/%d/stat" % pid) as f:
        return int(f.read().rsplit(")", 1)[1].split()[1])


def cpu_share(page, url, seconds, wait_frame):
    page.driver.get(url)
    if wait_frame:
        page.wait_first_frame()
    time.sleep(SETTLE_SECONDS)
    root = browser_root(page)
    before, start = tree_cpu_seconds(root), time.monotonic()
    time.sleep(seconds)
    return (tree_cpu_seconds(root) - before) / (time.monotonic() - start)


def start_seconds(site_url):
    """Navigation start to the first frame, in a browser with a fresh profile (nothing cached)."""
    page = Page(site_url)
    try:
        page.load()
        return page.script("return varnocle.firstFrameAt") / 1000.0
    finally:
        page.close()


def gzipped_size(folder):
    total, count = 0, 0
    for base, _, files in os.walk(folder):
        for name in sorted(files):
            with open(os.path.join(base, name), "rb") as f:
                total += len(subprocess.run(["gzip", "-9", "-c"], stdin=f, stdout=subprocess.PIPE, check=True).stdout)
            count += 1
    return total, count


def verdict(ok):
    return "" if ok else "  OVER THE LIMIT"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", nargs="?", default="build-web", help="the page's folder (default build-web)")
    parser.add_argument("--seconds", type=float, default=60, help="length of each idle measurement (default 60)")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        parser.error("%s holds no index.html: build it with scripts/web" % options.site)

    failed = False
    size, files = gzipped_size(options.site)
    ok = size <= SIZE_LIMIT
    failed |= not ok
    print("size: %.2f MB (%d bytes) gzipped in %d files (limit %.0f MB)%s"
          % (size / 1e6, size, files, SIZE_LIMIT / 1e6, verdict(ok)), flush=True)

    site = Site(options.site)
    bare = Site(HERE)
    try:
        starts = sorted(start_seconds(site.url) for _ in range(START_LOADS))
        start = starts[len(starts) // 2]
        ok = start <= START_LIMIT
        failed |= not ok
        print("start: %.3f s from navigation to the first frame, the median of %s (limit %.1f s)%s"
              % (start, ", ".join("%.3f" % s for s in starts), START_LIMIT, verdict(ok)), flush=True)

        page = Page(site.url)
        try:
            game = cpu_share(page, site.url, options.seconds, True)
            yardstick = cpu_share(page, bare.url + "bare.html", options.seconds, False)
        finally:
            page.close()
        ratio = game / yardstick if yardstick > 0 else float("inf")
        ok = ratio <= IDLE_LIMIT
        failed |= not ok
        print("idle: title screen %.1f %% of a core, bare page %.1f %% of a core, ratio %.2f (limit %.1f)%s"
              % (game * 100, yardstick * 100, ratio, IDLE_LIMIT, verdict(ok)), flush=True)
    finally:
        site.close()
        bare.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
