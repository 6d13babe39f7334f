#!/bin/sh
# Whole programs against the plain tools a user compares them with, each
# pair side by side in rounds of hyperfine runs, every figure printed as a
# ratio beside its limit (and all of them again at the end):
#   telshow on a 40 MB message with a colour code every 20 bytes, against
#   cat of the same file, into /dev/null and into a pipe;
#   the editor from its start to the first screen it draws, in a
#   pseudo-terminal, on a data root of three vendors of 32,767 products;
#   Sort Products and the carry of a category rename (Save, then Yes) on
#   such a vendor's product file, against a copy of the file. Both make
#   their change durable before they return (journal flushed, then the
#   file), so their match is cp followed by sync of the copy, the same
#   bytes made as durable; plain cp is shown beside it;
#   qtxexp on a day of 100,000 transactions into a new table, against a
#   durable copy of the table it writes (dd conv=fsync: the same bytes made
#   as durable); and the flushes and renames of such a run, counted by
#   strace when it is installed;
#   korvcat export and import of a vendor with 32,767 products, and cp of
#   its product file (the import rewrites every record and makes it durable,
#   so cp + sync is its match); korvcat check of the data root with three
#   such vendors (its limit: a second).
#   Figures are medians. Folder: $TMPDIR, or /tmp.
#
# Usage: bench/programs.sh [build folder] [hyperfine options...]
#   The options go to every round; ROUNDS=N sets the number of rounds
#   (10; each runs every command of a figure three times).
set -e
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build}" && pwd)"
[ $# -gt 0 ] && shift
for program in telshow qtxexp korvcat korv_demo_root bench/korv_catalogue_op bench/korv_startup_time; do
  [ -x "$BUILD/$program" ] || {
    echo "no $BUILD/$program: build first (scripts/build.sh build -DKORV_TESTS=ON -DKORV_BENCH=ON)" >&2
    exit 2
  }
done
command -v hyperfine >/dev/null || { echo "hyperfine is missing: scripts/setup.sh --test installs it" >&2; exit 2; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/korv_programs_XXXXXX")"
trap 'rm -rf "$WORK"' EXIT INT TERM
FIGURES="$WORK/figures.txt"
: >"$FIGURES"

# Each figure is one line, kept for the summary at the end:
#   ratio TITLE JSON COMMAND REFERENCE LIMIT [SECOND_REFERENCE]
# the median of COMMAND over the median of REFERENCE (names as given to
# hyperfine -n) beside LIMIT; SECOND_REFERENCE, when given, is shown too;
#   time TITLE JSON COMMAND LIMIT_MS
# the median of COMMAND beside a limit in milliseconds. A ratio also shows
# the ratio of processor times, which a busy machine disturbs less.
cat >"$WORK/figure.py" <<'PYTHON'
import json, sys
kind, title, path = sys.argv[1:4]
results = {r["command"]: r for r in json.load(open(path))["results"]}
median = {name: r["median"] * 1000 for name, r in results.items()}
# Processor time (user + system, means): on a machine busy with other work
# it varies less than the time waited.
cpu = {name: (r["user"] + r["system"]) * 1000 for name, r in results.items() if "user" in r}
if kind == "ratio":
    command, reference, limit = sys.argv[4:7]
    value = median[command] / median[reference]
    shown = "%.2fx (%.1f/%.1f ms)" % (value, median[command], median[reference])
    unit = "x"
else:
    command, limit = sys.argv[4:6]
    value, shown, unit = median[command], "%.1f ms" % median[command], " ms"
line = "%-40s %-26s limit %s%s  %s" % (title, shown, limit, unit, "ok" if value <= float(limit) else "OVER")
if kind == "ratio":
    notes = ["processor time %.2fx" % (cpu[command] / cpu[reference])] if command in cpu else []
    if len(sys.argv) > 7:
        notes.append("against %s %.2fx" % (sys.argv[7], median[command] / median[sys.argv[7]]))
    line += "  (" + "; ".join(notes) + ")"
print(line)
PYTHON
figure() { python3 "$WORK/figure.py" "$@" | tee -a "$FIGURES"; }

# The commands of a figure are measured in rounds, a few runs of each per
# round, and the rounds merged: this machine's speed drifts by a fifth and
# more within a minute, so commands run one after the other would each meet
# another machine. Side by side in every round, each pair meets the same.
#   measure JSON HYPERFINE-ARGUMENTS...
# writes the merged results to JSON (as hyperfine's, with every time) and
# prints each command's median, least and greatest time.
cat >"$WORK/rounds.py" <<'PYTHON'
import json, statistics, subprocess, sys
rounds, runs, path, arguments = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
merged = {}
for _ in range(rounds):
    # Its warnings of outliers are what the rounds are for: shown only
    # when a run fails.
    run = subprocess.run(["hyperfine", "--style", "none", "--runs", runs, "--export-json", path + ".round"]
                         + arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        sys.exit(run.stderr)
    for r in json.load(open(path + ".round"))["results"]:
        m = merged.setdefault(r["command"], {"command": r["command"], "times": [], "user": 0.0, "system": 0.0})
        n = len(r["times"])
        m["times"] += r["times"]
        m["user"] += r["user"] * n
        m["system"] += r["system"] * n
results = []
for m in merged.values():
    n = len(m["times"])
    results.append({"command": m["command"], "times": m["times"], "median": statistics.median(m["times"]),
                    "user": m["user"] / n, "system": m["system"] / n})
    print("  %-22s median %7.1f ms   least %7.1f ms   most %7.1f ms   %d runs"
          % (m["command"], statistics.median(m["times"]) * 1000, min(m["times"]) * 1000, max(m["times"]) * 1000, n))
json.dump({"results": results}, open(path, "w"))
PYTHON
measure() {
  json="$1"
  shift
  python3 "$WORK/rounds.py" "${ROUNDS:-10}" 3 "$json" "$@"
}

python3 - "$WORK" <<'PYTHON'
import os, sys
work = sys.argv[1]

# Text with a colour code every 20 bytes, as a busy ANSI screen has.
codes = b"hrgybmcwn01234567-_"
message = bytearray()
i = 0
while len(message) < 41943040:
    message += b"\x01" + codes[i % len(codes):i % len(codes) + 1] + b"Shop at the shop\r\n"
    i += 1
with open(os.path.join(work, "shop.msg"), "wb") as f:
    f.write(message[:41943040])

# A big day: 100,000 transactions of about 300 bytes a line.
lines = ['"QTX daily transactions"\r\n']
for i in range(100000):
    values = ["XXXXX", "S01", "W%d" % (i % 1000), "T%d" % (1000000 + i), "12/24/24", "CHK",
              "Acme Widgets, Inc.", "Jonathan", "Doe-Smith", "", "",
              "1234 North Main St, Apt. %d" % (i % 500), "Springfield", "IL", "62704",
              "(217) 555-%d" % (1000 + i % 9000), "Jonathan Doe-Smith", "12/23/24", "%d" % (1000 + i % 9000),
              "%d.%d" % (10 + i % 990, 10 + i % 90), "071000013", "0012345678%d" % (i % 10),
              "Order %d" % i, "D1234567", "123-45-6789", "OK", "Y", "4111111111111111", "SYSOP"]
    lines.append("".join('"%s",' % v for v in values) + "\r\n")
root = os.path.join(work, "koraven")
os.makedirs(os.path.join(root, "QTX"))
os.makedirs(os.path.join(root, "DBFILES"))
with open(os.path.join(work, "daily.txt"), "w", newline="") as f:
    f.write("".join(lines))
with open(os.path.join(root, "qtx.ctl"), "w", newline="") as f:
    f.write("XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n")
PYTHON
cp data/qtxtem.dbf "$WORK/koraven/QTX/qtxtem.dbf"

echo "== telshow on a 40 MB coloured message, against cat"
measure "$WORK/telshow_null.json" -N --warmup 1 --output=null "$@" \
  -n telshow "$BUILD/telshow $WORK/shop.msg" \
  -n cat "cat $WORK/shop.msg"
measure "$WORK/telshow_pipe.json" -N --warmup 1 --output=pipe "$@" \
  -n telshow "$BUILD/telshow $WORK/shop.msg" \
  -n cat "cat $WORK/shop.msg"
figure ratio "telshow / cat, into /dev/null" "$WORK/telshow_null.json" telshow cat 2
figure ratio "telshow / cat, into a pipe" "$WORK/telshow_pipe.json" telshow cat 1.2

# Puts the data root back as before a run: today's transactions, no table.
cat >"$WORK/fresh_day.sh" <<SCRIPT
#!/bin/sh
rm -f "$WORK/koraven/DBFILES/"* "$WORK/koraven/QTX/daily.seq"
cp "$WORK/daily.txt" "$WORK/koraven/QTX/daily.txt"
SCRIPT
chmod +x "$WORK/fresh_day.sh"
export KORV_CLOCK="2024-12-25 10:00:00"
"$WORK/fresh_day.sh"
(cd "$WORK/koraven" && "$BUILD/qtxexp" >/dev/null)
cp "$WORK/koraven/DBFILES/CP1XXXXX.dbf" "$WORK/table.dbf"

echo "== qtxexp on 100,000 transactions into a new table, against a durable copy of it ($(wc -c <"$WORK/table.dbf") bytes)"
cd "$WORK/koraven"
measure "$WORK/export.json" -N --warmup 1 "$@" \
  --prepare "$WORK/fresh_day.sh" -n qtxexp "$BUILD/qtxexp" \
  --prepare "rm -f $WORK/copy.dbf" -n "dd conv=fsync" \
    "dd if=$WORK/table.dbf of=$WORK/copy.dbf bs=1M conv=fsync status=none"
figure ratio "qtxexp / dd conv=fsync" "$WORK/export.json" qtxexp "dd conv=fsync" 1.5
if command -v strace >/dev/null; then
  "$WORK/fresh_day.sh"
  strace -f -c -o "$WORK/flushes.txt" -e trace=fsync,fdatasync,sync_file_range,syncfs,rename,renameat,renameat2 \
    "$BUILD/qtxexp" >/dev/null 2>&1
  # strace -c: % time, seconds, usecs/call, calls, [errors,] syscall.
  # sync_file_range is counted apart: the run only uses it to start sending
  # the table's blocks to the disk early (SYNC_FILE_RANGE_WRITE), which
  # waits for nothing and makes nothing durable.
  awk '$NF ~ /^(fsync|fdatasync|syncfs)$/ { f += $4 }
       $NF == "sync_file_range" { w += $4 }
       $NF ~ /^rename/ { r += $4 }
       END { print "flushes of a run: " f + 0 " (fsync, fdatasync, syncfs); renames: " r + 0 \
                   "; early write-backs started: " w + 0 " (sync_file_range)" }' \
    "$WORK/flushes.txt" | tee -a "$FIGURES"
else
  echo "strace is missing: the flushes of a run are not counted (apt-get install strace)"
fi

echo "== the editor and korvcat on vendors of 32,767 products"
"$BUILD/korv_demo_root" "$WORK/cat" >/dev/null
python3 - "$WORK" <<'PYTHON'
import random, sys
work = sys.argv[1]
head = "desc,catagory,price,weight,qty,maxperord,notes1\r\n"
rows = [head]
for i in range(32767):
    rows.append('"Product %d, boxed",Fiction,%d.%02d,1.250,%d,-1,Line of notes for product %d\r\n'
                % (i, i % 500, i % 100, i % 90, i))
open(work + "/all.csv", "w", newline="").write("".join(rows))
open(work + "/changed.csv", "w", newline="").write("".join(rows).replace("boxed", "loose"))
# Shuffled descriptions in forty categories, and about half of the products
# (spread over the whole file) in the one a rename carries.
draw = random.Random(20184472)
rows = [head]
for i in range(32767):
    category = "Carried" if draw.random() < 0.5 else "Category %d" % draw.randrange(40)
    rows.append('"Product %d",%s,%d.%02d,1.250,%d,-1,Line of notes\r\n'
                % (draw.randrange(10**9), category, i % 500, i % 100, i % 90))
open(work + "/mixed.csv", "w", newline="").write("".join(rows))
PYTHON
# Every vendor of the demo root gets a full catalogue: check reads three.
for vendor in BOOKS SOFT; do
  "$BUILD/korvcat" --root "$WORK/cat" --add-categories --defaults import "$vendor" products "$WORK/all.csv"
done
"$BUILD/korvcat" --root "$WORK/cat" --add-categories --defaults import GAMES products "$WORK/mixed.csv"
cp "$WORK/cat/BOOKS/koraven.cat" "$WORK/products.cat"
cp "$WORK/cat/GAMES/koraven.cat" "$WORK/mixed.cat"

# The editor's start-up has no plain tool to match: its limit is a time.
"$BUILD/bench/korv_startup_time" "$WORK/cat" GAMES 30 "$WORK/startup.json"
figure time "korv_ed start to the first screen" "$WORK/startup.json" korv_ed 50

# The operation's file is put back, and flushed, before each run: its own
# flushes then write only its own changes.
fresh="cp $WORK/mixed.cat $WORK/work.cat && sync $WORK/work.cat"
measure "$WORK/catalogue.json" -N --warmup 1 "$@" \
  --prepare "sh -c '$fresh'" -n "Sort Products" "$BUILD/bench/korv_catalogue_op sort $WORK/work.cat" \
  --prepare "sh -c '$fresh'" -n "category rename" \
    "$BUILD/bench/korv_catalogue_op rename $WORK/work.cat carried Renamed" \
  --prepare "rm -f $WORK/copy.cat" -n cp "cp $WORK/mixed.cat $WORK/copy.cat" \
  --prepare "rm -f $WORK/copy.cat" -n "cp + sync" "sh -c 'cp $WORK/mixed.cat $WORK/copy.cat && sync $WORK/copy.cat'"
figure ratio "Sort Products / cp + sync of the file" "$WORK/catalogue.json" "Sort Products" "cp + sync" 2.5 cp
figure ratio "category rename / cp + sync of the file" "$WORK/catalogue.json" "category rename" "cp + sync" 2.5 cp

measure "$WORK/korvcat.json" -N --warmup 1 --output=pipe "$@" \
  --prepare true -n "korvcat export" "$BUILD/korvcat --root $WORK/cat export BOOKS products" \
  --prepare "cp $WORK/products.cat $WORK/cat/BOOKS/koraven.cat" -n "korvcat import" \
    "$BUILD/korvcat --root $WORK/cat --defaults import BOOKS products $WORK/changed.csv" \
  --prepare "rm -f $WORK/copy.cat" -n cp "cp $WORK/products.cat $WORK/copy.cat" \
  --prepare "rm -f $WORK/copy.cat" -n "cp + sync" "sh -c 'cp $WORK/products.cat $WORK/copy.cat && sync $WORK/copy.cat'" \
  --prepare true -n "korvcat check" "$BUILD/korvcat --root $WORK/cat check"
figure time "korvcat check of three vendors" "$WORK/korvcat.json" "korvcat check" 1000

echo "== figures (medians)"
cat "$FIGURES"
