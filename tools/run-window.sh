#!/usr/bin/env bash
# `make run`: the dictionary in a desktop window, or a clear word on how to run it headless.
set -u
bin=$1; device=$2
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: to run without a window, use"
  echo "  $bin --headless --device $device --script FILE"
  exit 0
fi
exec "$bin" --device "$device"
