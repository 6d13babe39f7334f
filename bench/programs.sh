#!/bin/sh
# Whole programs against the plain tools a user compares them with, side by
# side in one hyperfine run each:
#   telshow on a 10 MB message with a colour code every 20 bytes, and cat of
#   the same file (both into a pipe);
#   qtxexp on a day of 100,000 transactions into a new table, against a
#   durable copy of the table it writes (dd conv=fsync: the same bytes made
#   as durable), printed as a ratio beside its limit; and the flushes and
#   renames of such a run, counted by strace when it is installed;
#   korvcat export and import of a vendor with 32,767 products, and cp of
#   its product file (the import rewrites every record and makes it durable,
#   so cp + sync is its match); korvcat check of a data root with three
#   such vendors (its target: under a second).
#   Folder: $TMPDIR, or /tmp.
#
# Usage: bench/programs.sh [build folder] [hyperfine options...]
set -e
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build}" && pwd)"
[ $# -gt 0 ] && shift
for program in telshow qtxexp korvcat korv_demo_root; do
  [ -x "$BUILD/$program" ] || { echo "no $BUILD/$program: build first (scripts/build.sh)" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is missing: scripts/setup.sh installs it" >&2; exit 2; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/korv_programs_XXXXXX")"
trap 'rm -rf "$WORK"' EXIT INT TERM

python3 - "$WORK" <<'PYTHON'
import os, sys
work = sys.argv[1]

# Text with a colour code every 20 bytes, as a busy ANSI screen has.
codes = b"hrgybmcwn01234567-_"
message = bytearray()
i = 0
while len(message) < 10485760:
    message += b"\x01" + codes[i % len(codes):i % len(codes) + 1] + b"Shop at the shop\r\n"
    i += 1
with open(os.path.join(work, "shop.msg"), "wb") as f:
    f.write(message[:10485760])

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

echo "== telshow on a 10 MB coloured message, against cat"
hyperfine -N --warmup 3 --output=pipe "$@" \
  -n telshow "$BUILD/telshow $WORK/shop.msg" \
  -n cat "cat $WORK/shop.msg"

echo "== qtxexp on 100,000 transactions into a new table, against a durable copy of it ($(wc -c <"$WORK/table.dbf") bytes)"
cd "$WORK/koraven"
hyperfine -N --warmup 2 --export-json "$WORK/export.json" "$@" \
  --prepare "$WORK/fresh_day.sh" -n qtxexp "$BUILD/qtxexp" \
  --prepare "rm -f $WORK/copy.dbf" -n "dd conv=fsync" \
    "dd if=$WORK/table.dbf of=$WORK/copy.dbf bs=1M conv=fsync status=none"
# Side by side in one run: the machine's other work weighs on both alike.
python3 - "$WORK/export.json" <<'PYTHON'
import json, sys
times = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
print("qtxexp / dd conv=fsync: %.2fx (limit 1.50x)" % (times["qtxexp"] / times["dd conv=fsync"]))
PYTHON
if command -v strace >/dev/null; then
  "$WORK/fresh_day.sh"
  strace -f -c -o "$WORK/flushes.txt" -e trace=fsync,fdatasync,sync_file_range,syncfs,rename,renameat,renameat2 \
    "$BUILD/qtxexp" >/dev/null 2>&1
  # strace -c: % time, seconds, usecs/call, calls, [errors,] syscall
  awk '$NF ~ /^(fsync|fdatasync|sync_file_range|syncfs)$/ { f += $4 }
       $NF ~ /^rename/ { r += $4 }
       END { print "flushes of a run: " f + 0 " (fsync, fdatasync, sync_file_range, syncfs); renames: " r + 0 }' \
    "$WORK/flushes.txt"
else
  echo "strace is missing: the flushes of a run are not counted (apt-get install strace)"
fi

echo "== korvcat on vendors of 32,767 products, against cp of one product file"
"$BUILD/korv_demo_root" "$WORK/cat" >/dev/null
python3 - "$WORK" <<'PYTHON'
import sys
work = sys.argv[1]
rows = ["desc,catagory,price,weight,qty,maxperord,notes1\r\n"]
for i in range(32767):
    rows.append('"Product %d, boxed",Fiction,%d.%02d,1.250,%d,-1,Line of notes for product %d\r\n'
                % (i, i % 500, i % 100, i % 90, i))
open(work + "/all.csv", "w", newline="").write("".join(rows))
open(work + "/changed.csv", "w", newline="").write("".join(rows).replace("boxed", "loose"))
PYTHON
# Every vendor of the demo root gets all of them: check reads three.
for vendor in BOOKS GAMES SOFT; do
  "$BUILD/korvcat" --root "$WORK/cat" --add-categories --defaults import "$vendor" products "$WORK/all.csv"
done
cp "$WORK/cat/BOOKS/koraven.cat" "$WORK/products.cat"
hyperfine -N --warmup 2 --output=pipe "$@" \
  --prepare true -n "korvcat export" "$BUILD/korvcat --root $WORK/cat export BOOKS products" \
  --prepare "cp $WORK/products.cat $WORK/cat/BOOKS/koraven.cat" -n "korvcat import" \
    "$BUILD/korvcat --root $WORK/cat --defaults import BOOKS products $WORK/changed.csv" \
  --prepare "rm -f $WORK/copy.cat" -n cp "cp $WORK/products.cat $WORK/copy.cat" \
  --prepare "rm -f $WORK/copy.cat" -n "cp + sync" "sh -c 'cp $WORK/products.cat $WORK/copy.cat && sync $WORK/copy.cat'" \
  --prepare true -n "korvcat check" "$BUILD/korvcat --root $WORK/cat check"
