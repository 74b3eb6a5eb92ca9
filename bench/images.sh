#!/usr/bin/env bash
# Runs the image benchmark (bench/image_bench.cpp) of a build tree; it is
# built only when Qt 6 is installed.
#
#   bench/images.sh [TREE]     (default: build beside this folder)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tree=${1:-$here/../build}
if [ ! -x "$tree/image_bench" ]; then
  echo "image benchmark skipped: Qt 6 is not installed (install qt6-base-dev and reconfigure)"
  exit 0
fi
"$tree/image_bench"
