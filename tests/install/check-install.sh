#!/usr/bin/env bash
# usage: check-install.sh BUILD_DIR WORK_DIR APP_SOURCE_DIR
set -euo pipefail
build=$1 work=$2 app=$3
rm -rf "$work" && mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

libdir=$(find "$prefix" -name 'libsarvo.so' -printf '%h\n' | head -n1)
[ -n "$libdir" ] || { echo "libsarvo.so not installed"; exit 1; }
[ -f "$prefix/include/sarvo/platform/core/CString.h" ] || { echo "headers not installed under include/sarvo"; exit 1; }

# pkg-config
PKG_CONFIG_PATH=$libdir/pkgconfig
export PKG_CONFIG_PATH
c++ -o "$work/app-pc" "$app/main.cpp" $(pkg-config --cflags --libs sarvo) -Wl,-rpath,"$libdir"
out=$("$work/app-pc")
[ "$out" = "sarvo app ok" ] || { echo "pkg-config app printed: $out"; exit 1; }

# find_package
cmake -S "$app" -B "$work/app-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/app-build" >/dev/null
out=$("$work/app-build/sarvo-app")
[ "$out" = "sarvo app ok" ] || { echo "find_package app printed: $out"; exit 1; }
echo "install tree OK"
