#!/bin/bash
# Kills a headless save loop with SIGKILL at random moments and lets each next start check
# what the kill left: the three saved files must be those of the last save or the one
# before, whole, with nothing else in data/saved, and "Resume Battle" must bring that very
# battle back. Build first (./test or cmake --build build).
#
#   tools/kill_save/run.sh [KILLS] [LONGEST_WAIT_SECONDS]
#
# A first save is made before the kills begin. One kill in five comes at any moment from
# the start (the start-up's recovery included); the others come once the start has checked
# what it found, while the loop saves.
# Prints a summary of what the starts found; exits 1 when a start's check failed, a whole
# save was refused or no save was begun at all.
set -u
kills=${1:-300}
longest=${2:-0.6}
here=$(cd "$(dirname "$0")/../.." && pwd)
loop="$here/build/tools/kill_save/save_loop"
[ -x "$loop" ] || { echo "run.sh: $loop is not built" >&2; exit 2; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/korvanth-kill-save-XXXXXX")
trap 'rm -rf "$folder"' EXIT
log="$folder/starts.txt"
touch "$log"

# A first save, made whole, before the kills begin: a start that finds none sets up a new
# battle, which takes longer than the longest wait, so without it no kill would land in a save.
"$loop" "$folder/game" >>"$log" 2>&1 &
pid=$!
until ! kill -0 "$pid" 2>/dev/null || [ -f "$folder/game/data/saved/battle.sav" ]; do
    sleep 0.05
done
sleep 1
kill -9 "$pid" 2>/dev/null
{ wait "$pid"; } 2>/dev/null

for ((kill = 1; kill <= kills; kill++)); do
    checked=$(grep -c "^start after" "$log")
    "$loop" "$folder/game" >>"$log" 2>&1 &
    pid=$!
    if ((RANDOM % 5 != 0)); then
        while kill -0 "$pid" 2>/dev/null && [ "$(grep -c "^start after" "$log")" -eq "$checked" ]; do
            sleep 0.02
        done
    fi
    sleep "$(awk -v seed="$RANDOM$kill" -v longest="$longest" 'BEGIN { srand(seed); printf "%.3f", rand() * longest }')"
    kill -9 "$pid" 2>/dev/null
    { wait "$pid"; } 2>/dev/null
    status=$?
    if [ "$status" -ne 137 ]; then
        echo "run.sh: start $kill ended with $status before it was killed:" >&2
        tail -n 3 "$log" >&2
        exit 1
    fi
done
"$loop" "$folder/game" --check >>"$log" 2>&1
status=$?

# Each start that got to its check logged what it found: the other lines are saves begun.
starts=$(grep -c "^start after" "$log")
saves=$(($(wc -l <"$folder/game/saves.log") - starts))
echo "$kills kills, $starts starts that got to their check, $saves saves begun"
sed -n 's/^start after \([^:]*\): .*/\1/p' "$log" | sort | uniq -c | sed 's/^/  found after a kill: /'
sed -n 's/^start after [^:]*: \([^,]*\).*/\1/p' "$log" | sort | uniq -c | sed 's/^/  the files it found: /'
refused=$(grep -c "refused" "$log")
echo "  whole saves the loader refused: $refused"
if ((refused > 0)); then
    echo "run.sh: the game refused to resume a whole save of its own:" >&2
    grep "refused" "$log" | head -n 3 >&2
    exit 1
fi
if ((saves == 0)); then
    echo "run.sh: no save was begun, so no kill cut one short" >&2
    exit 1
fi
if [ "$status" -eq 1 ] || grep -q "^save_loop:" "$log"; then
    grep "^save_loop:" "$log" >&2
    exit 1
fi
exit 0
