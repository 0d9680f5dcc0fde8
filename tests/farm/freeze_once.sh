#!/bin/sh
# Stands in for zelvan-render in the farm tests: runs the real one ($REAL_RENDER) with the
# arguments given, except that the first run whose arguments hold "$FREEZE_MATCH" is stopped
# (SIGSTOP) as it starts keyframe $FREEZE_AT, once the keyframes before it in its range are
# written; its process id then goes to $FREEZE_MARKER, and whoever kills it sends SIGCONT
# with the signal (as Slurm does). Its exit status is the real program's.
set -eu
case " $* " in
  *" $FREEZE_MATCH "*) ;;
  *) exec "$REAL_RENDER" "$@" ;;
esac
[ -e "$FREEZE_MARKER" ] && exec "$REAL_RENDER" "$@"

fifo="$FREEZE_MARKER.fifo"
mkfifo "$fifo"
"$REAL_RENDER" "$@" --progress json 2>"$fifo" &
pid=$!
while IFS= read -r line; do
  case $line in
    *"\"keyframe\":$FREEZE_AT,\"rowsDone\":0,"*)
      kill -STOP "$pid" 2>/dev/null || true
      echo "$pid" > "$FREEZE_MARKER.new"
      mv "$FREEZE_MARKER.new" "$FREEZE_MARKER"
      break
      ;;
  esac
done < "$fifo"
# The rest of its progress, read so that its writes never block.
cat "$fifo" > /dev/null &
status=0
wait "$pid" || status=$?
rm -f "$fifo"
exit "$status"
