#!/usr/bin/env python3
"""Stages the web page's files, and nothing else of the build, into a folder of their own to serve.

Every file the page loads gets its content's hash in its name (`index.3f2a9c0d1e.wasm`), so a
server lets browsers keep it for good; the page (index.html), the service worker (sw.js) and the
manifest keep their names, and a server has browsers ask for them again each visit. The page's
own scripts are put inline in it, the names and sizes of the files it loads are written into it,
and the service worker gets the list of files to keep for playing offline. Every file that
compresses is also written gzip-compressed (NAME.gz) and brotli-compressed (NAME.br), for a
server to send as its Content-Encoding (ServeSite.py).

    StageSite.py --build build/web --page apps/web/page --icons DIR --out build/web/site
"""
import argparse
import gzip
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

# The files of the build that the page loads, and the pictures of the manifest.
GAME_FILES = ["index.js", "index.wasm", "index.data"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"]
# The page's own scripts, put inline in it.
PAGE_SCRIPTS = ["one-tab.js", "page.js"]
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}


def fail(message):
    sys.exit(f"StageSite.py: {message}")


def read(path):
    try:
        return path.read_bytes()
    except OSError as e:
        fail(f"cannot read {path}: {e.strerror}")


def hashed_name(name, content):
    stem, dot, suffix = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:10]}.{suffix}"


def compress(path):
    """Writes NAME.gz and NAME.br beside the file when they are smaller; returns the smaller size
    of the two, or the file's own size."""
    content = path.read_bytes()
    sizes = [len(content)]
    packed = gzip.compress(content, compresslevel=9, mtime=0)
    if len(packed) < len(content):
        Path(f"{path}.gz").write_bytes(packed)
        sizes.append(len(packed))
    brotli = shutil.which("brotli")
    if not brotli:
        fail("no brotli on the PATH (Debian's brotli package; scripts/web-deps.sh installs it)")
    out = Path(f"{path}.br")
    subprocess.run([brotli, "--quality=11", "--force", f"--output={out}", str(path)], check=True)
    if out.stat().st_size < len(content):
        sizes.append(out.stat().st_size)
    else:
        out.unlink()
    return min(sizes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, required=True, help="the web build's output folder")
    parser.add_argument("--page", type=Path, required=True, help="apps/web/page")
    parser.add_argument("--icons", type=Path, required=True, help="the drawn icons' folder")
    parser.add_argument("--out", type=Path, required=True, help="the folder to stage into")
    args = parser.parse_args()

    out = args.out
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    names = {}  # a file's name in the build -> its name on the server
    files = {}  # what the page is told of each file it loads
    for name, folder in [(n, args.build) for n in GAME_FILES] + [(n, args.icons) for n in ICONS]:
        content = read(folder / name)
        names[name] = hashed_name(name, content)
        (out / names[name]).write_bytes(content)
        if name in GAME_FILES:
            files[name] = {"url": names[name], "size": len(content),
                           "sent": compress(out / names[name])}

    manifest = json.loads(read(args.page / "manifest.webmanifest"))
    for icon in manifest["icons"]:
        icon["src"] = names[icon["src"]]
    (out / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")

    html = read(args.build / "index.html").decode()
    for script in PAGE_SCRIPTS:
        tag = f'<script src="{script}"></script>'
        if tag not in html:
            fail(f"{args.build / 'index.html'} has no {tag}")
        code = read(args.page / script).decode()
        html = html.replace(tag, "<script>\n" + code + "</script>")
    html = html.replace('<script type="application/json" id="files">{}</script>',
                        '<script type="application/json" id="files">' + json.dumps(files) + "</script>")
    html = re.sub(r'src="index\.js"', f'src="{names["index.js"]}"', html)
    for icon in ICONS:
        html = html.replace(f'href="{icon}"', f'href="{names[icon]}"')
    (out / "index.html").write_text(html)

    # The service worker keeps the page and every file it names; a new set of files is a new
    # version, which replaces the old one's copies.
    kept = ["./", "manifest.webmanifest"] + sorted(names.values())
    version = hashlib.sha256(("\n".join(kept) + html).encode()).hexdigest()[:10]
    worker = read(args.page / "sw.js").decode()
    worker = worker.replace("const VERSION = '';", f"const VERSION = '{version}';")
    worker = worker.replace("const FILES = [];", "const FILES = " + json.dumps(kept) + ";")
    (out / "sw.js").write_text(worker)

    for path in sorted(out.iterdir()):
        if path.suffix in COMPRESSED and not path.name.endswith((".gz", ".br")):
            if path.name not in names.values():
                compress(path)

    sent = sum(f["sent"] for f in files.values())
    print(f"StageSite.py: staged {out} (version {version}); the game's files travel as "
          f"{sent} bytes")


if __name__ == "__main__":
    main()
