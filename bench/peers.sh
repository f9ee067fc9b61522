#!/usr/bin/env bash
# Sarvo beside Qt 5 and GTK 3 on the same documents, in one interleaved run:
# for each N (default 100 1000 4000) and each of RUNS runs (default 5), the
# three load programs one after the other, on the mixed documents and on their
# buttons-only form; then the median table and the ratios Sarvo/Qt, Sarvo/GTK.
# Usage: [RUNS=5] [JOBS=n] bench/peers.sh [N ...]   (after the README's setup)
# Installs the peers' packages with the peers' deps.sh when they are missing
# (as root). Output: build/peers/ (documents, raw.txt, table.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
peers="${SARVO_PEERS_DIR:-$root/../shared/bench/peers}"
runs="${RUNS:-5}"
if [ "$#" -gt 0 ]; then ns=("$@"); else ns=(100 1000 4000); fi
out="$root/build/peers"
warm=40

missing=0
for m in gtk+-3.0 Qt5Widgets Qt5UiTools; do pkg-config --exists "$m" 2>/dev/null || missing=1; done
command -v xvfb-run >/dev/null || missing=1
if [ $missing = 1 ]; then
  if [ "$(id -u)" != 0 ]; then echo "peers.sh: run $peers/deps.sh as root first" >&2; exit 1; fi
  sh "$peers/deps.sh" >/dev/null
fi

"$root/scripts/install-deps"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "${JOBS:-$(nproc)}" --target bench_peer_load >/dev/null
make -s -C "$peers" BUILD="$out/bin"
sarvo="$root/build/bench/bench_peer_load"

mkdir -p "$out"
python3 "$root/bench/peer_docs.py" "$peers" "$warm" "${ns[@]}" --out "$out/mixed"
python3 "$root/bench/peer_docs.py" "$peers" "$warm" "${ns[@]}" --out "$out/buttons" --buttons-only

export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$out/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Sarvo's text comes from the same DejaVu fonts the peers use.
export FONTCONFIG_FILE="${FONTCONFIG_FILE:-$root/build/tests/fonts.conf}"

raw="$out/raw.txt"
: > "$raw"
: > "$out/stderr.txt"
for n in "${ns[@]}"; do
  for r in $(seq "$runs"); do
    for doc in buttons mixed; do
      d="$out/$doc"
      # Alternate the toolkits so that drift in machine load hits all three.
      line=$("$sarvo" --warmup "$d/peer_$warm.xul" "$d/peer_$n.xul" 2>>"$out/stderr.txt")
      echo "doc=$doc n=$n run=$r $line" >> "$raw"
      line=$("$out/bin/qt_load" --warmup "$d/peer_$warm.qt.ui" "$d/peer_$n.qt.ui" 2>>"$out/stderr.txt")
      echo "doc=$doc n=$n run=$r $line" >> "$raw"
      line=$(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$out/bin/gtk_load" --warmup "$d/peer_$warm.gtk.ui" "$d/peer_$n.gtk.ui" 2>>"$out/stderr.txt")
      echo "doc=$doc n=$n run=$r $line" >> "$raw"
    done
    echo "N=$n run $r/$runs done" >&2
  done
done

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC'), nproc $(nproc), runs $runs"
  echo "cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
  echo
  python3 "$root/bench/peers_summary.py" "$raw"
} | tee "$out/table.md"
