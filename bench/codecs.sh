#!/usr/bin/env bash
# Runs the picture codec benchmark (bench/codec_bench.cpp) of a build tree,
# building it first; it needs the netpbm and libjpeg-turbo tools.
#
#   bench/codecs.sh [TREE]     (default: build beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tree=${1:-$here/../build}
cmake --build "$tree" --target codec_bench lr > /dev/null
"$tree/codec_bench" "$tree/lr"
