#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Import of the large benchmark documents into the editor, against bare QTextEdit::setPlainText of
# the same text, side by side in one run.
# Usage: bash bench/import/run.sh [BUILD_DIR]   (default: build; built here when needed)
# The documents are bench/docx's, made in BUILD_DIR/bench-docx when missing; never committed.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
work=$build/bench-docx
mkdir -p "$work"

cmake --build "$build" --target orvel_bench_import >/dev/null
bench=$(find "$build" -name orvel_bench_import -type f -perm -u+x | head -n1)
[ -s "$work/prose-x4.docx" ] || /usr/bin/python3 "$root/bench/docx/make_documents.py" "$work"
# The largest document, plain paragraphs; and the one whose runs change format word by word.
"$bench" "$work/prose-x4.docx" "$work/formatted.docx"
