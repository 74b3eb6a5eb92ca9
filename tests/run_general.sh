#!/usr/bin/env bash
# Runs the interpreter's unit tests (the suites of tests/script/ and
# tests/commands/) with the interpreter's fast paths off
# (LR_GENERAL_PATH=1): what the fast paths give, the general path must
# give too.
#
#   run_general.sh LR_TESTS
set -u
tests=$1
here=$(cd "$(dirname "$0")" && pwd)
suites=$(grep -ho '^TEST\(_F\|_P\)\?([A-Za-z0-9_]*' "$here"/script/*_test.cpp "$here"/commands/*_test.cpp |
  sed 's/.*(//' | sort -u | grep -v 'Window' | sed 's/$/.*/' | paste -sd: -)
LR_GENERAL_PATH=1 exec "$tests" --gtest_brief=1 --gtest_filter="$suites"
