#!/usr/bin/env bash
# Plays a long campaign of simulated matches: a batch per gameplay mode and difficulty, cut into
# pieces that run side by side on every core, then prints a table of the results and every
# broken rule. Exits 1 when any match broke a rule (invariant failure), 2 on bad usage.
set -euo pipefail

usage() {
    cat <<'EOF'
usage: tools/campaign.sh [options]
Runs `discturf-sim batch` for every mode and difficulty (each batch cut into pieces of
consecutive seeds that run in parallel) and prints wins, losses, time-outs and invariant
failures per batch. Exits 1 if any match broke a rule of the game (the failures are listed),
0 otherwise.
  --sim PATH           the simulator (default: build/release/tools/sim/discturf-sim)
  --matches N          matches per batch (default 5000)
  --seed S             first seed of every batch (default 1)
  --difficulties "D.." difficulty factors, 0 to 1 (default "0 0.5 1")
  --modes "M.."        gameplay modes (default "regular direct")
  --jobs J             pieces run at once (default: the number of cores)
  --out DIR            keep each piece's JSON in DIR (default: a temporary folder, removed)
  -h, --help           this text
Build the simulator first, e.g. with `./dev sim --help`.
EOF
}

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SIM="$ROOT/build/release/tools/sim/discturf-sim"
MATCHES=5000
SEED=1
DIFFICULTIES="0 0.5 1"
MODES="regular direct"
JOBS="$(nproc 2>/dev/null || echo 2)"
OUT=""

bad() {
    echo "campaign.sh: $*" >&2
    usage >&2
    exit 2
}

while [ $# -gt 0 ]; do
    case "$1" in
    -h | --help) usage; exit 0 ;;
    --sim | --matches | --seed | --difficulties | --modes | --jobs | --out)
        [ $# -ge 2 ] || bad "$1 needs a value"
        case "$1" in
        --sim) SIM="$2" ;;
        --matches) MATCHES="$2" ;;
        --seed) SEED="$2" ;;
        --difficulties) DIFFICULTIES="$2" ;;
        --modes) MODES="$2" ;;
        --jobs) JOBS="$2" ;;
        --out) OUT="$2" ;;
        esac
        shift 2 ;;
    *) bad "unknown option $1" ;;
    esac
done

[[ "$MATCHES" =~ ^[1-9][0-9]*$ ]] || bad "--matches must be a positive whole number"
[[ "$SEED" =~ ^[0-9]+$ ]] || bad "--seed must be a whole number"
[[ "$JOBS" =~ ^[1-9][0-9]*$ ]] || bad "--jobs must be a positive whole number"
[ -x "$SIM" ] || bad "no simulator at $SIM (build it with ./dev sim --help, or pass --sim)"
command -v python3 >/dev/null || { echo "campaign.sh: python3 is needed for the summary" >&2; exit 2; }

if [ -z "$OUT" ]; then
    OUT="$(mktemp -d)"
    trap 'rm -rf "$OUT"' EXIT
else
    mkdir -p "$OUT"
fi

# A piece is one line "mode difficulty first-seed matches" and writes
# OUT/<mode>_<difficulty>_<first-seed>.json (and .err).
batches=()
for mode in $MODES; do
    for difficulty in $DIFFICULTIES; do
        batches+=("$mode $difficulty")
    done
done
[ ${#batches[@]} -gt 0 ] || bad "no modes or no difficulties"
pieces=$(((JOBS + ${#batches[@]} - 1) / ${#batches[@]}))
size=$(((MATCHES + pieces - 1) / pieces))
work=()
for batch in "${batches[@]}"; do
    for ((first = 0; first < MATCHES; first += size)); do
        count=$((MATCHES - first < size ? MATCHES - first : size))
        work+=("$batch $((SEED + first)) $count")
    done
done

echo "campaign: ${#batches[@]} batches of $MATCHES matches from seed $SEED," \
    "in ${#work[@]} pieces, $JOBS at a time" >&2
start=$(date +%s)
printf '%s\n' "${work[@]}" | xargs -P "$JOBS" -L 1 sh -c '
    "$0" batch --mode "$2" --difficulty "$3" --seed "$4" --matches "$5" \
        >"$1/$2_$3_$4.json" 2>"$1/$2_$3_$4.err" || true' "$SIM" "$OUT"
echo "campaign: done in $(($(date +%s) - start)) s" >&2

python3 - "$OUT" "${work[@]}" <<'EOF'
import json, sys
out, work = sys.argv[1], [w.split() for w in sys.argv[2:]]
keys = ("matches", "wins", "losses", "timeouts", "invariantFailures")
totals, broken, missing = {}, [], []
for mode, difficulty, first, count in work:
    t = totals.setdefault((mode, difficulty), dict.fromkeys(keys, 0))
    name = f"{mode}_{difficulty}_{first}"
    try:
        with open(f"{out}/{name}.json") as f:
            j = json.load(f)
    except (OSError, ValueError):
        missing.append(f"{mode} difficulty {difficulty} seeds {first}+{count} (see {name}.err)")
        continue
    for key in keys:
        t[key] += j[key]
    broken += [(mode, difficulty, x["seed"], x["failure"]) for x in j["failures"]]
print(f"{'mode':<8} {'difficulty':>10} {'matches':>8} {'wins':>6} {'losses':>6} {'timeouts':>8} "
      f"{'invariantFailures':>17}")
for (mode, difficulty), t in totals.items():
    print(f"{mode:<8} {difficulty:>10} {t['matches']:>8} {t['wins']:>6} {t['losses']:>6} "
          f"{t['timeouts']:>8} {t['invariantFailures']:>17}")
for mode, difficulty, seed, failure in sorted(broken, key=lambda b: (b[0], b[1], b[2])):
    print(f"FAILED {mode} difficulty {difficulty} seed {seed}: {failure}")
for m in missing:
    print(f"NO RESULT {m}")
sys.exit(1 if broken or missing else 0)
EOF
