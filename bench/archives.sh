# Sourced by the benchmark scripts: makes the benchmark archives once, kept in $data
# (tree.zip, tree.tar.gz, tree20k.7z, flat.zip).
# Files of a few bytes: 20 projects x 50 folders x 100 files, and 50,000 files in one folder.
generate() {
  local work="$data/work"
  rm -rf "$work" && mkdir -p "$work/tree" "$work/flat"
  python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
for p in range(20):
    for s in range(50):
        folder = f"{work}/tree/project{p:02d}/src{s:02d}"
        os.makedirs(folder)
        for f in range(100):
            with open(f"{folder}/file_{f:04d}.txt", "w") as out:
                out.write(f"{p} {s} {f}\n")
for f in range(50000):
    with open(f"{work}/flat/file_{f:05d}.txt", "w") as out:
        out.write(f"{f}\n")
PY
  (cd "$work/tree" && zip -qr "$work/tree.zip" project* && tar -czf "$work/tree.tar.gz" project* &&
   7z a -bd -bso0 "$work/tree20k.7z" project*/src0*)
  (cd "$work/flat" && zip -qr "$work/flat.zip" .)
  mv "$work"/*.zip "$work"/*.tar.gz "$work"/*.7z "$data/"
  rm -rf "$work"
}
[ -f "$data/flat.zip" ] || { echo "generating benchmark archives in $data ..."; generate; }
