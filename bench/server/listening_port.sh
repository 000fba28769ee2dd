# Sourced by the server benchmarks. listening_port LOG: waits (up to 10 s) for the server writing
# LOG to say where it listens, and sets $port; shows the log and fails when it never does.
listening_port() {
  local log=$1
  for _ in $(seq 200); do
    if grep -q 'listening on' "$log"; then
      port=$(sed -nE 's/.*127\.0\.0\.1:([0-9]+).*/\1/p' "$log" | head -n 1)
      return 0
    fi
    sleep 0.05
  done
  cat "$log" >&2
  return 1
}
