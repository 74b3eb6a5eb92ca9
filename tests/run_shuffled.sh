#!/usr/bin/env bash
# Runs every unit test of lr_tests in one process, in an order shuffled by
# a new seed each run (LR_SHUFFLE_SEED chooses it), so that a test that
# depends on what another left behind shows. The seed is printed first: a
# failure is repeated with
#
#   LR_SHUFFLE_SEED=SEED tests/run_shuffled.sh build/tests/lr_tests
#
# The window suites run on an X server of their own (windows.xvfb), not
# here.
set -u
tests=$1
shift
seed=${LR_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}
echo "lr_tests shuffled with seed $seed (LR_SHUFFLE_SEED=$seed repeats the order)"
exec "$tests" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
  --gtest_filter='-*WindowTest.*' "$@"
