#!/usr/bin/env bash
# longcalc on a real terminal, a tmux pane on a tmux server of its own: the
# prompt, a line recalled with the up arrow and run again, Ctrl-C on a
# half-typed line, a statement continued over lines, Ctrl-D ending the
# session with status 0. Needs no terminal of its own (CI has none).
set -euo pipefail
program=$1
socket=longcalc-test-$$
work=$(mktemp -d)
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The pane shows the screen; the status goes to a file when the program ends.
TERM=xterm tmux_ new-session -d -x 80 -y 24 "$program; echo \$? > $work/status; sleep 60"

screen() { tmux_ capture-pane -p | sed -e 's/[[:space:]]*$//' | sed -e '/^$/d'; }
# Waits until the screen's last line is $1 (at most 10 s).
wait_for() {
  for _ in $(seq 100); do
    [ "$(screen | tail -n 1)" = "$1" ] && return 0
    sleep 0.1
  done
  echo "timed out waiting for '$1'; the screen:"
  screen
  exit 1
}

wait_for '>'
tmux_ send-keys '6 * 7' Enter
wait_for '>'
tmux_ send-keys 'x = 1/3' Enter
wait_for '>'
# Up twice recalls "6 * 7"; edited at its end, it runs as "6 * 70".
tmux_ send-keys Up Up 0 Enter
wait_for '>'
# A half-typed line dropped by Ctrl-C, then a fresh prompt that still works.
tmux_ send-keys '1 + 2 +'
wait_for '> 1 + 2 +'
tmux_ send-keys C-c
wait_for '>'
tmux_ send-keys 'x + 1' Enter
wait_for '>'
tmux_ send-keys '(1 +' Enter
wait_for '...'
tmux_ send-keys '2)' Enter
wait_for '>'
tmux_ send-keys 'y' Enter
wait_for '>'
tmux_ send-keys C-d
for _ in $(seq 100); do
  [ -s "$work/status" ] && break
  sleep 0.1
done

expected=$(cat <<'END'
> 6 * 7
42
> x = 1/3
> 6 * 70
420
> 1 + 2 +^C
> x + 1
4/3
> (1 +
... 2)
3
> y
longcalc: 7:1: unknown name 'y'
END
)
# The last line is the prompt Ctrl-D answered (libedit may show "^D" there).
actual=$(screen | head -n -1)
last=$(screen | tail -n 1)
if [ "${last:0:1}" != ">" ]; then
  echo "the last line is '$last', expected the prompt"
  exit 1
fi
if [ "$actual" != "$expected" ]; then
  echo "the screen differs from what was expected:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
if [ "$(cat "$work/status" 2>/dev/null)" != 0 ]; then
  echo "exit status '$(cat "$work/status" 2>/dev/null)', expected 0"
  exit 1
fi
echo "ok"
