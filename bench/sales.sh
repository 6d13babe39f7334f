#!/bin/sh
# korvsales on a year of sales: 365 days, 3 vendors a day with a table each
# and 200 transactions a table (219,000 records in 1,095 tables, about 110 MB),
# side by side in one hyperfine run each:
#   the report from the ledger alone (the upload has sent the tables), by day
#   and by month: milliseconds;
#   --rebuild, which reads every table, makes the ledger anew and reports,
#   against cat of the same tables into /dev/null (its target: within 2x).
#   Folder: $TMPDIR, or /tmp.
#
# Usage: bench/sales.sh [build folder] [hyperfine options...]
set -e
cd "$(dirname "$0")/.."
BUILD="$(cd "${1:-build}" && pwd)"
[ $# -gt 0 ] && shift
[ -x "$BUILD/korvsales" ] || { echo "no $BUILD/korvsales: build first (scripts/build.sh)" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is missing: scripts/setup.sh --test installs it" >&2; exit 2; }

WORK="$(mktemp -d "${TMPDIR:-/tmp}/korv_sales_XXXXXX")"
trap 'rm -rf "$WORK"' EXIT INT TERM

python3 - "$WORK" data/qtxtem.dbf <<'PYTHON'
import datetime, os, struct, sys
work, template = sys.argv[1], open(sys.argv[2], "rb").read()
header_length, record_length = struct.unpack("<HH", template[8:12])
fields, at, offset = {}, 32, 1
while template[at] != 0x0D:
    name = template[at:at + 11].split(b"\0")[0].decode()
    width = template[at + 16]
    fields[name] = (offset, width)
    offset += width
    at += 32
head = template[:header_length]

def code(n):
    return str(n) if n < 10 else chr(n + 55)

for root in ("year", "ledger_only"):
    for folder in ("QTX", "DBFILES"):
        os.makedirs(os.path.join(work, root, folder))
    with open(os.path.join(work, root, "qtx.ctl"), "w", newline="") as f:
        f.write("XXXXX\r\nQTX\\\r\n\r\nDBFILES\\\r\n")

names = [("Jonathan", "Doe-Smith"), ("Anna", "Reed"), ("Sam", "Ortiz"), ("Lee", "Park")]
first = datetime.date(2024, 1, 1)
transaction = 0
for d in range(365):
    day = first + datetime.timedelta(days=d)
    for seq, merchant in enumerate(("BK001", "GM002", "SW003"), start=1):
        records = bytearray()
        for i in range(200):
            transaction += 1
            record = bytearray(b" " * record_length)
            first_name, last_name = names[transaction % len(names)]
            values = {"MER_ID": merchant, "SUB_ID": "01", "WA_ID": "WA1", "TRANS_ID": "T%07d" % transaction,
                      "ENTRY_DATE": day.strftime("%Y%m%d"), "TYPE_ACCT": "C", "F_NAME1": first_name,
                      "L_NAME1": last_name, "ADDRESS": "1234 North Main St, Apt. %d" % (i % 500),
                      "CITY": "Springfield", "STATE": "IL", "ZIPCODE": "62704", "PHONE": "(217) 555-%04d" % i,
                      "AUTH_NAME": first_name + " " + last_name, "CK_DATE": day.strftime("%Y%m%d"),
                      "CK_NUMBER": str(1000 + i), "CK_AMNT": "%d.%02d" % (5 + i % 95, i % 100),
                      "CK_ABA": "071000013", "CK_ACCT": "0012345678%d" % (i % 10), "CK_MEMO": "Order %d" % i,
                      "ENTERED_BY": "SYSOP"}
            for name, value in values.items():
                start, width = fields[name]
                record[start:start + width] = value.encode()[:width].ljust(width)
            records += record
        table = bytearray(head)
        table[1:4] = bytes([day.year - 1900, day.month, day.day])
        table[4:8] = struct.pack("<I", 200)
        name = code(day.month) + code(day.day) + str(seq) + "XXXXX.dbf"
        with open(os.path.join(work, "year", "DBFILES", name), "wb") as f:
            f.write(table + records + b"\x1a")
PYTHON

# The ledger of the year, made from the tables; then the same ledger in a
# root whose tables the upload has sent.
"$BUILD/korvsales" --root "$WORK/year" --rebuild >/dev/null
cp "$WORK/year/sales.csv" "$WORK/ledger_only/sales.csv"
echo "== $(ls "$WORK/year/DBFILES" | wc -l) tables, $(du -sb "$WORK/year/DBFILES" | cut -f1) bytes; the ledger $(wc -l <"$WORK/year/sales.csv") lines"

echo "== the report from the ledger alone"
hyperfine -N --warmup 3 "$@" \
  -n "korvsales by day" "$BUILD/korvsales --root $WORK/ledger_only" \
  -n "korvsales by month" "$BUILD/korvsales --root $WORK/ledger_only --by month"

# Both through the shell, for cat's wildcard; --rebuild also flushes the new
# ledger to disk, as it must.
echo "== --rebuild from the tables, against cat of the same bytes"
hyperfine --warmup 3 "$@" \
  -n "korvsales --rebuild" "$BUILD/korvsales --root $WORK/year --rebuild --by month > /dev/null" \
  -n "cat" "cat $WORK/year/DBFILES/*.dbf > /dev/null"
