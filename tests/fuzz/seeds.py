#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets: small archives of every format the tools here
write, raw entry names in legacy code pages, command lines and pipe requests.
Usage: seeds.py FOLDER (one subfolder per target)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

NAMES = ["Документы/Отчёт.txt", "Привет.doc", "ドキュメント/計画書.txt", "中文文件.txt",
         "한글/문서.hwp", "Ελληνικά.txt", "עברית.txt", "café/Größe.txt", "plain/a.txt"]
CODECS = ["utf-8", "cp1251", "koi8_r", "cp866", "shift_jis", "euc_jp", "gbk", "big5",
          "euc_kr", "cp1253", "cp1255", "cp1256", "cp1252", "cp1250"]


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def encoded(name, codec):
    return name.encode(codec, errors="replace")


def archives(out):
    """Archives made by bsdtar, 7z and zip from a small tree, names in UTF-8 and in CP1251."""
    with tempfile.TemporaryDirectory() as tree:
        for name in NAMES[:4] + ["plain/a.txt"]:
            for codec in ("utf-8", "cp1251"):
                path = os.path.join(os.fsencode(tree), encoded(name, codec))
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(b"data\n" * 3)
        members = sorted(os.listdir(os.fsencode(tree)))
        tools = [[f"tar-{fmt}{suffix}", ["bsdtar", "--format", fmt, *flags, "-cf"]]
                 for fmt in ("ustar", "pax", "gnutar", "newc", "odc", "iso9660", "zip", "7zip",
                             "xar", "warc")
                 for suffix, flags in (("", []), (".gz", ["-z"]), (".xz", ["-J"]))]
        tools += [["bzip2.tar", ["bsdtar", "-j", "-cf"]], ["lzma.tar", ["bsdtar", "--lzma", "-cf"]],
                  ["compress.tar", ["bsdtar", "-Z", "-cf"]],
                  ["p7zip.7z", ["7z", "a", "-bd", "-bso0"]],
                  ["p7zip-he.7z", ["7z", "a", "-bd", "-bso0", "-psecret", "-mhe=on"]],
                  ["zip.zip", ["zip", "-qr"]], ["zip-crypt.zip", ["zip", "-qr", "-P", "secret"]]]
        for name, command in tools:
            target = os.path.join(out, name)
            result = subprocess.run(command + [target] + [m.decode("utf-8", "surrogateescape")
                                                          for m in members],
                                    cwd=tree, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            if result.returncode != 0 and os.path.exists(target):
                os.remove(target)


def main():
    top = sys.argv[1]
    listing = os.path.join(top, "listing")
    os.makedirs(listing, exist_ok=True)
    archives(listing)
    fixtures = os.environ.get("ARCPANE_FIXTURES", "")
    if os.path.isdir(fixtures):
        for name in os.listdir(fixtures):
            if not name.endswith(".md"):
                shutil.copy(os.path.join(fixtures, name), listing)

    for language in range(14):
        for index, codec in enumerate(CODECS):
            names = b"".join(encoded(name, codec) for name in NAMES)
            write(os.path.join(top, "namecharset"), f"{language}-{codec}",
                  bytes([language]) + names)
            pair = encoded(NAMES[index % len(NAMES)], codec) + b"\0" + encoded(NAMES[1], codec)
            write(os.path.join(top, "namecharset"), f"{language}-{codec}-pair",
                  bytes([language]) + pair)

    lines = ['prog /launchSource=explorer', '"C:\\Program Files\\a.exe" "a b" c\\"d e\\\\',
             'tool.exe /a=1 file /b:2 -c --mode=1 - "" x""y', '"unterminated a b',
             '\ufeff/launchSource=x \ufffeab "\\"q\\"" \t tab', 'a\\\\\\"b "c""d" e']
    for index, line in enumerate(lines):
        write(os.path.join(top, "commandline"), f"line{index}", line.encode("utf-16-le"))

    requests = [{"cmd": "CREATE", "hwndParent": "4194305", "filePath": "/tmp/a b.zip"},
                {"cmd": "CLOSE", "hwndPreview": "18446744073709551615"},
                {"cmd": "QUIT", "quitSource": "explorer"},
                {"cmd": "QUIT", "x": [{"k": {"a": [1, 2.5e3, True, None]}}, "\u00e9\\\""]}]
    for index, request in enumerate(requests):
        write(os.path.join(top, "piperequest"), f"request{index}",
              json.dumps(request, ensure_ascii=index % 2 == 0).encode())


if __name__ == "__main__":
    main()
