#!/bin/sh
# Makes the CSV files beside this script from the spreadsheets (flat ODS) as
# LibreOffice Calc saves them: UTF-8, comma, text cells quoted, LF line ends,
# cells of several paragraphs as one quoted cell with line breaks. Run by
# hand when a spreadsheet changes (needs libreoffice-calc-nogui); the tests
# read the CSV files only.
set -e
cd "$(dirname "$0")"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
for sheet in *.fods; do
  HOME="$profile" soffice --headless -env:UserInstallation="file://$profile" \
    --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' "$sheet" >/dev/null
done
