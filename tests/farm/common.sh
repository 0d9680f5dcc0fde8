# What the farm tests share: sourced with the build tree in $build and a fresh folder in
# $work. Gives $render, the program, and writes $work/end.fra, a view 2e-6 wide in the
# seahorse valley at the high quality (96 x 72), whose keyframes at 64 x 48 reach the whole
# window at keyframe 22.
render="$build/tools/zelvan-render"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
  limit=$1
  shift
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -le $((limit * 20)) ] || return 1
    sleep 0.05
  done
}

python3 - "$source_dir/samples/default.fra" "$work/end.fra" <<'PYTHON'
import struct, sys
view = bytearray(open(sys.argv[1], 'rb').read())
re, im, width = -0.7436447860, 0.1318252536, 2e-6
struct.pack_into('<ii4d', view, 8, 96, 72, re - width / 2, im - width * 0.375,
                 re + width / 2, im + width * 0.375)
struct.pack_into('<i', view, 52, 2)  # the high quality
open(sys.argv[2], 'wb').write(view)
PYTHON
